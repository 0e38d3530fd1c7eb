// A sheet of light with a hole in its middle: x is the hole's radius as a share of the sheet's, and y its softness.
uniform vec4 obfuscation_setup;

vec4 Shade() {
    float radius = length(Local() * 2.0 - 1.0);
    float hole = smoothstep(obfuscation_setup.x - obfuscation_setup.y, obfuscation_setup.x + 0.001, radius);
    return vec4(v_color.rgb, v_color.a * hole * (1.0 - smoothstep(0.6, 1.0, radius)));
}
