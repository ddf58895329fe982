// A mesh blown up along its normals. The stencil cuts the mesh itself out of it, which leaves a ring.
#ifdef VERTEX
uniform float _Thickness;

void main() {
    vec3 normal = normalize(mat3(uModel) * aNormal);
    gl_Position = uViewProjection * (uModel * vec4(aPosition, 1.0) + vec4(normal * _Thickness, 0.0));
}
#endif

#ifdef FRAGMENT
uniform vec4 _OutlineColour;
#pragma default _OutlineColour 1 1 1 1

void main() {
    oColour = _OutlineColour;
}
#endif
