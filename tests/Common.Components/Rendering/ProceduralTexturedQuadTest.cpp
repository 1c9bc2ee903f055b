/*
 * Checks that ProceduralTexturedQuad builds a unit square with a settable texture coordinate at
 * each corner, and a material of its own when none is given. The public fields are set between
 * AddComponent and the first frame, which makes mesh and material from them; later changes go
 * through SetTexture and SetModulationColor. Results are read from the pixels, the material and
 * the log.
 */
#include "LogCapture.h"
#include "MeshTestScene.h"

#include "Common.Components/Rendering/ProceduralTexturedQuad.h"

#include <gtest/gtest.h>

namespace {

using namespace PictureKit;
using Common::ProceduralTexturedQuad;
using Engine::Vector2;

class ProceduralTexturedQuadTest : public MeshTestScene {
protected:
    ProceduralTexturedQuad& Quad() {
        Engine::SceneObject& object = MeshObject("Quad");
        // The quad's mesh is one unit wide, so a scale of 4 makes it cover pixels 30 to 70 both
        // ways.
        object.GetTransform().SetLocalScale({4, 4, 1});
        return object.AddComponent<ProceduralTexturedQuad>();
    }
};

TEST_F(ProceduralTexturedQuadTest, ItsTextureCoordinatesPickTheCornerOfTheTexture) {
    struct Case {
        const char* name;
        Vector2 uv;
        uint32_t seen;
    };
    const Case cases[] = {{"lower left", {0.1f, 0.1f}, BLUE},
                          {"lower right", {0.9f, 0.1f}, WHITE},
                          {"upper left", {0.1f, 0.9f}, RED},
                          {"upper right", {0.9f, 0.9f}, GREEN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProceduralTexturedQuad& quad = Quad();
        // With the same coordinate at all four corners the whole quad shows a single spot of the
        // texture, so the centre pixel tells which quadrant was picked.
        quad.topLeftUv = quad.topRightUv = quad.bottomRightUv = quad.bottomLeftUv = c.uv;
        quad.texture = Quadrants();
        Render();
        EXPECT_EQ(picture.PixelAt(50, 50), c.seen);
        // Otherwise the quads of earlier cases would still stand in the same place as the next
        // one.
        runtime->Destroy(quad.Owner());
    }

    ProceduralTexturedQuad& whole = Quad();
    whole.topLeftUv = {0, 1};
    whole.topRightUv = {1, 1};
    whole.bottomRightUv = {1, 0};
    whole.bottomLeftUv = {0, 0};
    whole.texture = Quadrants();
    Render();
    EXPECT_EQ(picture.PixelAt(40, 60), RED);
    EXPECT_EQ(picture.PixelAt(60, 60), GREEN);
    EXPECT_EQ(picture.PixelAt(40, 40), BLUE);
    EXPECT_EQ(picture.PixelAt(60, 40), WHITE);
    // The quad's upper edge is at pixel 70, so this is background.
    EXPECT_EQ(picture.PixelAt(40, 75), BLACK);
}

TEST_F(ProceduralTexturedQuadTest, MakesItsOwnTwoSidedCutOffMaterialTintedByTheModulationColour) {
    ProceduralTexturedQuad& quad = Quad();
    quad.alphaCutoff = 0.3f;
    quad.modulationColor = {1, 0, 0, 1};
    EXPECT_FALSE(quad.HasTexture());
    Render();
    ASSERT_NE(quad.material, nullptr);
    EXPECT_EQ(quad.material->ShaderName(), "NoCullingTransparent");
    EXPECT_FLOAT_EQ(quad.material->GetFloat("_Cutoff"), 0.3f);
    EXPECT_EQ(quad.GetComponent<Engine::MeshRenderer>()->GetMaterial(), quad.material);
    const Engine::Mesh& mesh = *quad.GetMesh();
    EXPECT_EQ(mesh.Vertices()[0], (Engine::Vector3{-0.5f, 0.5f, 0}));
    EXPECT_EQ(mesh.Triangles(), (std::vector<int32_t>{1, 0, 3, 1, 3, 2}));
    EXPECT_EQ(picture.PixelAt(50, 50), RED) << "untextured: the tint alone";

    quad.SetModulationColor({0, 1, 0, 1});
    EXPECT_EQ(quad.material->GetColor(), (Engine::Color{0, 1, 0, 1}));
    // The setter reaches the material only; the field still holds the colour given before the
    // first frame.
    EXPECT_EQ(quad.modulationColor, (Engine::Color{1, 0, 0, 1}));

    LogCapture log;
    auto texture = Plain(WHITE);
    quad.SetTexture(texture);
    quad.SetTexture(nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 1);
    EXPECT_EQ(quad.material->MainTexture(), texture) << "a missing texture replaces nothing";
}

TEST_F(ProceduralTexturedQuadTest, AGivenMaterialIsKeptAndWithoutAFilterTheQuadIsReported) {
    LogCapture log;
    auto& bare = Object("Bare").AddComponent<ProceduralTexturedQuad>();
    auto given = std::make_shared<Engine::Material>();
    bare.material = given;
    // Nothing needs drawing here: one frame is enough for the component to report both missing
    // parts.
    StepFrames(1);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 2) << "no mesh filter, no mesh renderer";
    EXPECT_EQ(bare.material, given);
}

} // namespace
