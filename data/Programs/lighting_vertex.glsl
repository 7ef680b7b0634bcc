#version 120
// Per-pixel lighting with normal mapping: passes the eye-space position,
// normal and tangent frame to the fragment shader.

attribute vec3 tangent1Attrib;  // location 14: along increasing s
attribute vec3 tangent2Attrib;  // location 15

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
    eyeTangent1 = gl_NormalMatrix * tangent1Attrib;
    eyeTangent2 = gl_NormalMatrix * tangent2Attrib;

    vec4 coord = gl_MultiTexCoord0;
    if (sphereMapAttrib > 0.5) coord = vec4(sphereMapCoord(normalize(eyePosition), normalize(eyeNormal)), 0.0, 1.0);
    gl_TexCoord[0] = gl_TextureMatrix[0] * coord;

    gl_FrontColor = gl_Color;
    gl_Position = ftransform();
}
