// One cell of a hose that is being reeled in. `_Folding` falls from 1 to 0 while the hose slides back by one cell.
uniform float _Folding;
// How far along the cell the nozzle's drawing starts before the slide: 0 in its own cell, 1 in the cell before.
uniform float _NozzleAt;
uniform float _IsCurve;
// The end piece is flipped by its visuals, which also say through the tint's blue that it turns left.
uniform float _IsEndPiece;
uniform float _Amplitude;
uniform float _Shine;

const float QUARTER_TURN = 1.5707963;

// The hose enters through the lower side; a curve leaves through the left.
vec2 AcrossAndAlong(vec2 place) {
    if (_IsCurve < 0.5) return place;
    return vec2(length(place), atan(place.y, place.x) / QUARTER_TURN);
}

vec4 Shade() {
    vec2 place = Local();
    if (_IsEndPiece > 0.5 && _IsCurve < 0.5) place.y = 1.0 - place.y;
    if (_IsEndPiece > 0.5 && _IsCurve > 0.5 && v_color.b > 0.5) place = 1.0 - place;

    vec2 hose = AcrossAndAlong(place);
    hose.x += _Amplitude * sin(hose.y * 6.2831853) * sin(u_time * 30.0);
    float slid = hose.y + 1.0 - clamp(_Folding, 0.0, 1.0);
    float row = slid - _NozzleAt;

    vec4 color = Sample(vec2(clamp(hose.x, 0.02, 0.98), clamp(row, 0.04, 0.98)));
    float rib = step(row, 0.22) * smoothstep(0.36, 0.46, abs(fract(slid * 4.0) - 0.5));
    return vec4(color.rgb * (1.0 - 0.22 * rib) + 0.03 * _Shine, color.a);
}
