// The picture's shape in one colour: the tint's, with the picture's coverage. Locked evidence shows as a silhouette.
vec4 Shade() {
    return v_color * Texel().a;
}
