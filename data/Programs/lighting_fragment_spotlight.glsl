#version 120
// Per-pixel lighting by up to eight OpenGL lights, with the same parameters
// the fixed pipeline uses (positions, colours, quadratic attenuation, the
// spot cone of light 0), the material's texture on unit 0 and, when the
// vertex shader passes a tangent frame, the normal map on unit 1.

uniform int lightEnabled[8];  // 1 where OpenGL light i is on
uniform sampler2D decalMap;   // unit 0: the diffuse texture
uniform sampler2D normalMap;  // unit 1: the material's or the flat default

varying vec3 eyePosition;
varying vec3 eyeNormal;
varying vec3 eyeTangent1;
varying vec3 eyeTangent2;

vec3 surfaceNormal() {
    vec3 n = normalize(eyeNormal);
    // Back faces are lit from their own side, as with two-sided lighting.
    if (!gl_FrontFacing) n = -n;
    float length1 = length(eyeTangent1);
    float length2 = length(eyeTangent2);
    if (length1 > 0.001 && length2 > 0.001) {
        vec3 m = texture2D(normalMap, gl_TexCoord[0].st).xyz * 2.0 - 1.0;
        vec3 bent = eyeTangent1 / length1 * m.x + eyeTangent2 / length2 * m.y + n * m.z;
        if (length(bent) > 0.001) n = normalize(bent);
    }
    return n;
}

// The diffuse and specular sum of one light seen from a surface with normal
// n, before attenuation.
vec4 shade(int i, vec3 n, vec3 toLight) {
    float diffuse = max(dot(n, toLight), 0.0);
    vec4 colour = gl_FrontLightProduct[i].ambient + diffuse * gl_FrontLightProduct[i].diffuse;
    if (diffuse > 0.0) {
        // Infinite viewer, as the fixed pipeline's default.
        vec3 halfway = normalize(toLight + vec3(0.0, 0.0, 1.0));
        float facing = max(dot(n, halfway), 1e-8);
        float shine = gl_FrontMaterial.shininess > 0.0 ? pow(facing, gl_FrontMaterial.shininess) : 1.0;
        colour += shine * gl_FrontLightProduct[i].specular;
    }
    return colour;
}

// Lights 1 to 7 are points or directions: only light 0 has a cone, so the
// cone's cost is paid once per pixel rather than once per light.
vec4 pointContribution(int i, vec3 n) {
    if (gl_LightSource[i].position.w == 0.0) return shade(i, n, normalize(gl_LightSource[i].position.xyz));
    vec3 offset = gl_LightSource[i].position.xyz / gl_LightSource[i].position.w - eyePosition;
    float distance = length(offset);
    float attenuation = 1.0 / (gl_LightSource[i].constantAttenuation + gl_LightSource[i].linearAttenuation * distance +
                               gl_LightSource[i].quadraticAttenuation * distance * distance);
    return attenuation * shade(i, n, offset / max(distance, 1e-6));
}

vec4 spotContribution(vec3 n) {
    vec4 colour = pointContribution(0, n);
    if (gl_LightSource[0].spotCutoff < 180.0 && gl_LightSource[0].position.w != 0.0) {
        vec3 toLight = normalize(gl_LightSource[0].position.xyz / gl_LightSource[0].position.w - eyePosition);
        float spot = dot(-toLight, normalize(gl_LightSource[0].spotDirection));
        colour *= spot < gl_LightSource[0].spotCosCutoff ? 0.0 : pow(max(spot, 0.0), gl_LightSource[0].spotExponent);
    }
    return colour;
}

void main() {
    vec3 n = surfaceNormal();
    vec4 lit = gl_FrontLightModelProduct.sceneColor;
    if (lightEnabled[0] != 0) lit += spotContribution(n);
    // A software rasteriser runs both sides of every branch, so a light that
    // is off still costs its whole sum: the loop spans only the lights from
    // the first that is on to the last.
    int first = 8;
    int last = 0;
    for (int i = 7; i >= 1; --i) {
        if (lightEnabled[i] != 0) first = i;
    }
    for (int i = 1; i < 8; ++i) {
        if (lightEnabled[i] != 0) last = i;
    }
    if (first <= last) {
        int i = first;
        do {
            if (lightEnabled[i] != 0) lit += pointContribution(i, n);
            ++i;
        } while (i <= last);
    }
    vec4 texel = texture2D(decalMap, gl_TexCoord[0].st);
    gl_FragColor = vec4(clamp(lit.rgb, 0.0, 1.0) * texel.rgb, gl_FrontMaterial.diffuse.a * texel.a);
}
