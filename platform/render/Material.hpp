#pragma once
// A material of the library (content/materials.json). We ship no image files, so a surface's
// texture is either a name the front end knows or a pattern it generates from two colours.
#include <string>

#include "platform/core/Math.hpp"

namespace vt {

enum class TexturePattern {
    None,
    Checker,   // squares of color and patternColor
    Stripes,   // bands along the mesh's u coordinate
    Noise,     // value noise blending the two colours
    Gradient,  // color at the top (v = 1), patternColor at the bottom; a sky: zenith and horizon
    Bricks,    // rows of offset bricks of color, mortar of patternColor
    Grain,     // fine speckle of patternColor over color, like the stones in asphalt
};

struct Material {
    std::string name;
    Color color{1, 1, 1, 1};          // base colour; its alpha is the opacity when transparent
    std::string texture;              // named texture, empty for none
    TexturePattern pattern = TexturePattern::None;
    Color patternColor{0, 0, 0, 1};
    float patternScale = 1.0f;        // pattern repeats per unit of mesh uv
    // Above 0: the pattern is laid in world space instead, one repeat per this many metres, so it
    // keeps its grain on a long stretched box (a road) as on a short one.
    float patternWorldSize = 0.0f;
    Color emission{0, 0, 0, 1};       // added light, not lit by the scene
    bool transparent = false;         // blended with color.a; drawn after opaque surfaces
    bool unlit = false;               // shown at its colour whatever the lights (sky, markers)
    float smoothness = 0.2f;          // 0 matte .. 1 glossy
    // A render texture (a camera's targetTexture) mirrored on the surface, mixed in by
    // `reflectivity` (more at grazing angles); empty for none. Drawn only in the view the
    // texture's camera mirrors, and only while the quality level has reflections.
    std::string reflection;
    float reflectivity = 0.5f;

    float alpha() const { return transparent ? color.a : 1.0f; }
};

const char* patternName(TexturePattern p);

}  // namespace vt
