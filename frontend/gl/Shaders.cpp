/*
 * Holds the GLSL sources of five draw programs: lit meshes, depth only, sky, billboards and the
 * UI. The version line is a string of its own because it has to stand before all other code when a
 * stage compiles; on ES it also defines VT_GLES, which the mesh pair tests. Within a pair, vertex
 * outputs and fragment inputs are tied by name and type, so a change on one side must be made on
 * the other. Attribute locations are fixed in the text, and vertex buffers have to follow them.
 * Mesh light, reflection and fog are worked out per pixel, fog last, so it covers highlights and
 * reflections too.
 */
#include "frontend/gl/Shaders.hpp"

#include "frontend/gl/Gl.hpp"

namespace frontend::shaders {

#ifdef VORTREL_GLES
// ES fragment shaders have no default precision for float, and sampler2DShadow has none in either
// stage, so without these lines the sources would not compile. VT_GLES also switches the mesh pair
// to vClip and a discard, since GLSL ES 3.00 has no gl_ClipDistance.
const char* const kVersionLine =
    "#version 300 es\n#define VT_GLES 1\nprecision highp float;\nprecision highp int;\n"
    "precision highp sampler2DShadow;\n";
#else
// VT_GLES stays undefined here, so the mesh program writes gl_ClipDistance[0]; that clips only
// while GL_CLIP_DISTANCE0 is enabled.
const char* const kVersionLine = "#version 330 core\n";
#endif

// A matrix attribute takes one location per column: iModel fills 3 to 6 and iNormalMat 7 to 9. The
// clip value is the signed distance to the plane when its normal has unit length: with plane (0,
// 1, 0, -2), a point at height 1.5 gives -0.5 and is dropped. vShadow leaves here undivided; the
// fragment stage divides by w.
const char* const kMeshVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
// Per instance: the model matrix and its normal matrix. A merged batch, already in world space,
// leaves these arrays off and the constant identity comes through.
layout(location = 3) in mat4 iModel;
layout(location = 7) in mat3 iNormalMat;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform vec4 uClipPlane;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vShadow;
#ifdef VT_GLES
out float vClip;
#endif
void main() {
    vec4 w = iModel * vec4(aPos, 1.0);
    // A mirror's pass drops what lies behind its plane (the plane is 0,0,0,1 otherwise).
#ifdef VT_GLES
    vClip = dot(vec4(w.xyz, 1.0), uClipPlane);
#else
    gl_ClipDistance[0] = dot(vec4(w.xyz, 1.0), uClipPlane);
#endif
    vWorld = w.xyz;
    vNormal = iNormalMat * aNormal;
    vUv = aUv;
    vShadow = uLightViewProj * w;
    gl_Position = uViewProj * w;
}
)";

// One directional light, ambient, Blinn-Phong highlights by smoothness, emission, fog, a
// filtered shadow lookup, and a planar reflection looked up at the pixel's mirrored screen
// position (the mirror camera films the scene rolled half a turn, so only x flips).
const char* const kMeshFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vShadow;
#ifdef VT_GLES
in float vClip;
#endif
out vec4 oColor;
uniform vec4 uColor;
uniform sampler2D uPattern;
uniform int uPatterned;
uniform float uPatternScale;
uniform vec3 uEmission;
uniform int uUnlit;
uniform float uSmoothness;
uniform vec3 uSunDir;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform int uFogMode;
uniform vec3 uFogColor;
uniform vec3 uFogParams;
uniform vec3 uCameraPos;
uniform int uShadowOn;
uniform sampler2DShadow uShadowMap;
uniform float uShadowTexel;
uniform sampler2D uReflection;
uniform float uReflectivity;
uniform vec4 uViewport;
float shadowAt(vec3 n, vec3 l) {
    vec3 p = vShadow.xyz / vShadow.w * 0.5 + 0.5;
    if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
    p.z -= 0.0008 + 0.002 * (1.0 - clamp(dot(n, l), 0.0, 1.0));
    // One lookup: linear filtering of a depth-compare texture is itself a 2x2 filter.
    return texture(uShadowMap, p);
}
// A scale below 0 lays the pattern in world space, one repeat per -scale metres, on the plane the
// surface faces most, so a long road box keeps the grain of a short one.
vec2 patternUv() {
    if (uPatternScale >= 0.0) return vUv * uPatternScale;
    vec3 n = abs(normalize(vNormal));
    vec2 p = n.y >= max(n.x, n.z) ? vWorld.xz : (n.x >= n.z ? vWorld.zy : vWorld.xy);
    return p / -uPatternScale;
}
void main() {
#ifdef VT_GLES
    if (vClip < 0.0) discard;
#endif
    vec3 base = uPatterned == 1 ? texture(uPattern, patternUv()).rgb : uColor.rgb;
    vec3 c;
    if (uUnlit == 1) {
        c = base + uEmission;
    } else {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        vec3 l = -uSunDir;
        float diff = max(dot(n, l), 0.0);
        float sh = (uShadowOn == 1 && diff > 0.0) ? shadowAt(n, l) : 1.0;
        vec3 v = normalize(uCameraPos - vWorld);
        vec3 h = normalize(l + v);
        float spec = diff > 0.0 ? pow(max(dot(n, h), 0.0), mix(8.0, 96.0, uSmoothness)) * uSmoothness * 0.5 : 0.0;
        c = base * (uAmbient + uSunColor * diff * sh) + uSunColor * spec * sh + uEmission;
        if (uReflectivity > 0.0) {
            vec2 s = (gl_FragCoord.xy - uViewport.xy) / uViewport.zw;
            // A faint ripple from the pattern keeps the wet surface from reading as glass.
            vec2 ripple = uPatterned == 1 ? (base.rg - base.gg) * 0.01 : vec2(0.0);
            vec3 r = texture(uReflection, vec2(1.0 - s.x, s.y) + ripple).rgb;
            float facing = max(dot(n, v), 0.0);
            float k = clamp(uReflectivity * (0.4 + 0.6 * pow(1.0 - facing, 3.0)), 0.0, 1.0);
            c = mix(c, r, k) + uSunColor * spec * sh * k;
        }
    }
    if (uFogMode > 0) {
        float d = length(uCameraPos - vWorld);
        float vis;
        if (uFogMode == 1) vis = uFogParams.z > uFogParams.y ? clamp((uFogParams.z - d) / (uFogParams.z - uFogParams.y), 0.0, 1.0) : (d < uFogParams.y ? 1.0 : 0.0);
        else if (uFogMode == 2) vis = exp(-uFogParams.x * d);
        else { float k = uFogParams.x * d; vis = exp(-k * k); }
        c = mix(uFogColor, c, vis);
    }
    oColor = vec4(c, uColor.a);
}
)";

// Uses the same locations 0 and 3 as the mesh program, so the same vertex and instance layout
// feeds both. It has no clip plane and passes nothing on to the fragment stage.
const char* const kDepthVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 3) in mat4 iModel;
uniform mat4 uViewProj;
void main() {
    vec4 w = iModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * w;
}
)";

// Empty on purpose: the depth value is written without any shader output, and no colour is
// produced.
const char* const kDepthFragment = R"(
void main() {}
)";

// A triangle over the viewport at the far plane, drawn after the opaque meshes so only the
// pixels they left open are shaded; each looks up the gradient by its view ray's height. The
// rays are made per corner and interpolated, which is exact for a straight line of sight.
const char* const kSkyVertex = R"(
out vec3 vRay;
uniform mat4 uInvViewProj;
void main() {
    vec2 p = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vec4 a = uInvViewProj * vec4(p, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(p, 1.0, 1.0);
    vRay = b.xyz / b.w - a.xyz / a.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Interpolated rays are not unit length, hence the normalize before dir.y is read as a height. The
// power 0.55 makes the colour leave the horizon quickly: at dir.y 0.1 it is already about 28%
// zenith. Below the horizon it darkens to 0.75 of uHorizon straight down. Both halves give
// uHorizon at dir.y 0, so there is no seam. Without the gradient, uZenith fills the sky.
const char* const kSkyFragment = R"(
in vec3 vRay;
out vec4 oColor;
uniform vec3 uZenith;
uniform vec3 uHorizon;
uniform int uGradient;
void main() {
    vec3 dir = normalize(vRay);
    vec3 c = uZenith;
    if (uGradient == 1) {
        float t = clamp(dir.y, 0.0, 1.0);
        c = dir.y >= 0.0 ? mix(uHorizon, uZenith, pow(t, 0.55)) : uHorizon * (1.0 + 0.25 * dir.y);
    }
    oColor = vec4(c, 1.0);
}
)";

// Corners arrive already in world space, so there is no model matrix; turning a quad to the camera
// has to be done before the vertices are uploaded.
const char* const kBillboardVertex = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPos, 1.0);
}
)";

// The threshold lies just above 1/255, so pixels too faint to show are dropped and touch neither
// colour nor depth. Colour is not multiplied by alpha here, so blending has to weigh it by source
// alpha.
const char* const kBillboardFragment = R"(
in vec2 vUv;
in vec4 vColor;
out vec4 oColor;
uniform sampler2D uSprites;
void main() {
    vec4 c = texture(uSprites, vUv) * vColor;
    if (c.a < 0.004) discard;
    oColor = c;
}
)";

// Positions use the same units as uScreen, with the origin at the bottom left: on an 800 by 600
// screen, (400, 300) lands at the centre. The kind travels as a float and is rounded to the
// nearest integer; integer outputs must be flat, as they cannot be interpolated.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aKind;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
flat out int vKind;
void main() {
    vUv = aUv;
    vColor = aColor;
    vKind = int(aKind + 0.5);
    gl_Position = vec4(aPos / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Kind 1 is text: the font's red channel is coverage that scales the vertex alpha, while the
// colour comes from the vertex. Other kinds tint the sprite texture. With both samplers in one
// program, text and sprites can share a draw call.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
flat in int vKind;
out vec4 oColor;
uniform sampler2D uSprites;
uniform sampler2D uFont;
void main() {
    if (vKind == 1) oColor = vec4(vColor.rgb, vColor.a * texture(uFont, vUv).r);
    else oColor = texture(uSprites, vUv) * vColor;
}
)";

}  // namespace frontend::shaders
