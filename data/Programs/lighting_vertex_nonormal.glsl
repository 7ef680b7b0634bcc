#version 120
// Per-pixel lighting without normal mapping: eye-space position and normal
// only. The tangent frame is left empty, which the fragment shader reads as
// "no normal map".

attribute float sphereMapAttrib;  // location 13: 1 while a sphere-mapped material is drawn

varying vec3 eyePosition;
varying vec3 eyeNormal;
varying vec3 eyeTangent1;
varying vec3 eyeTangent2;

// The fixed pipeline's sphere-map coordinates for this vertex.
vec2 sphereMapCoord(vec3 eyeDirection, vec3 normal) {
    vec3 r = reflect(eyeDirection, normal);
    float m = 2.0 * sqrt(r.x * r.x + r.y * r.y + (r.z + 1.0) * (r.z + 1.0));
    return vec2(r.x / m + 0.5, r.y / m + 0.5);
}

void main() {
    vec4 eye = gl_ModelViewMatrix * gl_Vertex;
    eyePosition = eye.xyz / eye.w;
    eyeNormal = gl_NormalMatrix * gl_Normal;
    eyeTangent1 = vec3(0.0);
    eyeTangent2 = vec3(0.0);

    vec4 coord = gl_MultiTexCoord0;
    if (sphereMapAttrib > 0.5) coord = vec4(sphereMapCoord(normalize(eyePosition), normalize(eyeNormal)), 0.0, 1.0);
    gl_TexCoord[0] = gl_TextureMatrix[0] * coord;

    gl_FrontColor = gl_Color;
    gl_Position = ftransform();
}
