// Water that flows into a cell as `_AlphaCut` goes from 0 to 1. The channels of `_CutoutTint` say in which directions
// it travels: up, right, left and down.
uniform float _AlphaCut;
uniform vec4 _CutoutTint;

vec4 Shade() {
    vec2 place = Local();
    vec4 travelled = vec4(place.y, place.x, 1.0 - place.x, 1.0 - place.y) + 9.0 * (1.0 - _CutoutTint);
    float nearest = min(min(travelled.x, travelled.y), min(travelled.z, travelled.w));
    float ripple = 0.04 * sin((v_world.x + v_world.y) * 14.0 + u_time * 12.0);
    float depth = _AlphaCut * 1.3 - 0.05 - nearest + ripple;

    vec4 color = Texel() * v_color;
    vec3 foam = mix(vec3(1.0), color.rgb, smoothstep(0.04, 0.2, depth));
    return vec4(foam, color.a * smoothstep(0.0, 0.03, depth));
}
