// A billboard: whatever is drawn bright is a neon tube, along which a glare travels.
uniform float _NeonInt;
uniform float _NeonSpotInt;
uniform float _NeonSpeed;

vec4 Shade() {
    vec4 color = Texel() * v_color;
    float tube = smoothstep(0.5, 0.9, color.r);
    float glare = smoothstep(0.8, 1.0, sin((v_world.x + v_world.y) * 1.5 - u_time * _NeonSpeed * 6.0));
    float light = _NeonInt * mix(1.0, _NeonSpotInt, glare);
    return vec4(color.rgb * mix(1.0, light, 0.35 + 0.65 * tube) + 0.3 * tube * glare, color.a);
}
