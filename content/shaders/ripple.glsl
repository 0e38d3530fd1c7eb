// A shockwave: one wave that runs outwards through the finished picture and dies away at the edge of its mesh.
uniform float _EffectTime;
uniform float _CenterX;
uniform float _CenterY;
uniform float _Strength;

const float WAVE_WIDTH = 0.2;

vec4 Shade() {
    float radius = length(Local() * 2.0 - 1.0);
    float front = 1.0 - pow(1.0 - _EffectTime, 2.0);
    float across = clamp((radius - front) / WAVE_WIDTH, -1.0, 1.0);
    float wave = sin(across * 3.14159) * (1.0 - abs(across)) * (1.0 - _EffectTime) * (1.0 - smoothstep(0.75, 1.0, radius));
    vec2 fromCenter = v_world.xy - vec2(_CenterX, _CenterY);
    vec2 bent = v_world.xy - fromCenter / max(radius, 0.1) * wave * _Strength;
    return vec4(Sample(bent * 0.5 + 0.5).rgb + 0.22 * max(wave, 0.0), 1.0);
}
