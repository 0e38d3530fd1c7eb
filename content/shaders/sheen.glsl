// A band of light that crosses the picture every `_Period` seconds.
uniform float _Period;

vec4 Shade() {
    vec4 color = Texel() * v_color;
    float front = mod(u_time, _Period) * 3.0 - 1.5;
    float band = smoothstep(0.22, 0.1, abs(Local().x - Local().y - front));
    return vec4(color.rgb + 0.45 * band, color.a);
}
