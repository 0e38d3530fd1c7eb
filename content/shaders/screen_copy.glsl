// The finished picture as it is, wherever on the screen the mesh lies.
vec4 Shade() {
    return vec4(Sample(v_world.xy * 0.5 + 0.5).rgb, 1.0);
}
