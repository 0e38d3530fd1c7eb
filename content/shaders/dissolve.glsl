// Burns the picture away behind a ragged front, which passes through a point of the world and faces `_Degrees`
// clockwise from the right.
uniform float _GradWorldPosX;
uniform float _GradWorldPosY;
uniform float _Degrees;

vec4 Shade() {
    vec2 facing = vec2(cos(radians(-_Degrees)), sin(radians(-_Degrees)));
    float ragged = 0.09 * sin(v_world.x * 11.0 + sin(v_world.y * 7.0)) + 0.09 * sin(v_world.y * 13.0);
    float ahead = dot(v_world.xy - vec2(_GradWorldPosX, _GradWorldPosY), facing) + ragged;
    vec4 color = Texel() * v_color;
    return vec4(mix(vec3(1.0, 0.85, 0.45), color.rgb, smoothstep(0.05, 0.3, ahead)), color.a * smoothstep(0.0, 0.06, ahead));
}
