// Lies over a sliding board, and lets the background take over above and below the rows that are in play.
uniform float _DimmingSize;  // the share of the screen's height at each end, on a screen of the reference shape
uniform float _BoardScale;   // how much smaller the board is drawn on a narrower one
uniform float _SideCrop;     // the share of the width at each side that it leaves alone
uniform float _FadeTop;
uniform float _FadeBottom;
uniform float _FadeAlpha;
uniform float _DimmingBlur;  // how much softer the edge is on a screen narrower than the reference

vec4 Shade() {
    vec2 fromCenter = Local() - 0.5;
    float beyond = abs(fromCenter.y) / _BoardScale - (0.5 - _DimmingSize);
    float cover = smoothstep(0.0, 0.05 + _DimmingBlur, beyond) * (fromCenter.y > 0.0 ? _FadeTop : _FadeBottom);
    vec4 color = Texel() * v_color;
    return vec4(color.rgb, color.a * cover * _FadeAlpha * step(abs(fromCenter.x), 0.5 - _SideCrop));
}
