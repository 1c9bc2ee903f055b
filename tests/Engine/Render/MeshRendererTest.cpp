/*
 * Draws small scenes into an offscreen picture of 100 x 100 pixels and compares single pixels with
 * the colours expected there. AddMesh puts a mesh and a material on a new object, Render steps the
 * runtime one frame and draws the scene, and PixelAt reads the result with y counted up from the
 * bottom. Several tests keep one object and change its mesh, material, scale or sorting between
 * renders. The skinning test leaves the picture out and reads the computed vertices directly.
 */
#include "HeadlessFixture.h"
#include "LogCapture.h"
#include "PictureKit.h"

#include "Engine/Core/Runtime.h"
#include "Engine/Core/SceneObject.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/DrawList.h"
#include "Engine/Render/Material.h"
#include "Engine/Render/MeshFilter.h"
#include "Engine/Render/MeshRenderer.h"
#include "Engine/Render/OffscreenRenderer.h"
#include "Engine/Render/SkinnedMeshRenderer.h"
#include "Engine/Render/SortingLayer.h"
#include "Engine/Render/SpriteRenderer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace PictureKit;
using Engine::Material;
using Engine::MeshFilter;
using Engine::MeshRenderer;
using Engine::SceneObject;

// A 100 x 100 screen seen by a camera 5 units high each way: 10 pixels a unit, the origin at (50, 50).
class MeshRendererTest : public HeadlessFixture {
protected:
    void SetUp() override {
        // The base fixture goes first because the scene and camera below need its runtime.
        HeadlessFixture::SetUp();
        platform.SetScreenSize(100, 100);
        StartScene([](Engine::Scene&) {});
        AddMainCamera(5.0f);
    }
    void TearDown() override {
        // Sorting layers are static, so the list one test defines is cleared before the next test
        // runs.
        Engine::SortingLayers::Define({});
        HeadlessFixture::TearDown();
    }

    // Mesh and material may be null for tests that set them later, case by case. The runtime owns
    // the new object, so the returned reference is good until that object is destroyed.
    MeshRenderer& AddMesh(const char* name, Engine::MeshRef mesh, Engine::MaterialRef material,
                          Engine::Vector3 at = {}) {
        SceneObject& object = runtime->CreateObject(name);
        object.GetTransform().SetPosition(at);
        object.AddComponent<MeshFilter>().SetMesh(std::move(mesh));
        auto& renderer = object.AddComponent<MeshRenderer>();
        renderer.SetMaterial(std::move(material));
        return renderer;
    }

    static Engine::MaterialRef Textured(Engine::TextureRef texture,
                                        std::string_view shader = Material::DEFAULT_SHADER) {
        auto m = std::make_shared<Material>(shader);
        m->SetMainTexture(std::move(texture));
        return m;
    }

    // The frame step comes first, so changes made to objects since the last picture are in the one
    // drawn now.
    void Render() {
        StepFrames(1);
        picture.RenderScene();
    }

    // The same size as the screen set in SetUp, so the 10 pixels a unit hold for the picture too.
    Engine::OffscreenRenderer picture{100, 100};
};

TEST_F(MeshRendererTest, ATexturedMeshDrawsWhereItsTransformPutsItWithTheTextureUpright) {
    MeshRenderer& renderer = AddMesh("Quad", Square(1.0f), Textured(Quadrants()), {1, 2, 0});
    renderer.GetTransform().SetLocalScale({2, 2, 1}); // 4 x 4 units: 40 pixels from (40, 50) to (80, 90)
    Render();
    EXPECT_EQ(picture.PixelAt(45, 85), RED) << "the texture's top-left corner at the top left";
    EXPECT_EQ(picture.PixelAt(75, 85), GREEN);
    EXPECT_EQ(picture.PixelAt(45, 55), BLUE);
    EXPECT_EQ(picture.PixelAt(75, 55), WHITE);
    // These two points lie 5 pixels outside the left and right edges, so a quad that is too wide
    // or shifted would show here.
    EXPECT_EQ(picture.PixelAt(35, 70), BLACK);
    EXPECT_EQ(picture.PixelAt(85, 70), BLACK);
    EXPECT_EQ(picture.GetStats().geometryCalls, 1u);
}

TEST_F(MeshRendererTest, TextureCoordinatesTurnAndMirrorThePictureInAnyOrderOfTriangles) {
    // Corners of the square from the lower left, counter-clockwise, and what each corner shows.
    struct Case {
        const char* name;
        Engine::Vector2 uv[4];
        int32_t triangles[6];
        // The colours expected near the corners, which follow from the uv alone; the triangle list
        // changes which diagonal splits the square.
        uint32_t lowerLeft, lowerRight, upperRight, upperLeft;
    };
    // In the mirrored case the lower left corner has uv (1, 0), the texture's lower right, which
    // is white. Triangles 0 1 2, 0 2 3 share the diagonal from corner 0 to 2; triangles 0 1 3, 1 2
    // 3 share the one from 1 to 3.
    const Case cases[] = {
        {"upright", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {0, 1, 2, 0, 2, 3}, BLUE, WHITE, GREEN, RED},
        {"upright, split the other way",
         {{0, 0}, {1, 0}, {1, 1}, {0, 1}},
         {0, 1, 3, 1, 2, 3},
         BLUE,
         WHITE,
         GREEN,
         RED},
        {"mirrored", {{1, 0}, {0, 0}, {0, 1}, {1, 1}}, {0, 1, 2, 0, 2, 3}, WHITE, BLUE, RED, GREEN},
        {"upside down", {{0, 1}, {1, 1}, {1, 0}, {0, 0}}, {0, 1, 3, 1, 2, 3}, RED, GREEN, WHITE, BLUE},
        {"a quarter turn", {{1, 0}, {1, 1}, {0, 1}, {0, 0}}, {0, 1, 2, 0, 2, 3}, WHITE, GREEN, RED, BLUE},
        {"a quarter turn, split the other way",
         {{1, 0}, {1, 1}, {0, 1}, {0, 0}},
         {0, 1, 3, 1, 2, 3},
         WHITE,
         GREEN,
         RED,
         BLUE},
    };
    MeshRenderer& renderer = AddMesh("Quad", nullptr, Textured(Quadrants()));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The argument is half the side, so this square spans pixels 30 to 70, and the points at
        // 35 and 65 lie well inside its four quarters.
        auto mesh = Square(2.0f);
        mesh->SetUv(c.uv);
        mesh->SetTriangles(c.triangles);
        renderer.GetComponent<MeshFilter>()->SetMesh(mesh);
        Render();
        EXPECT_EQ(picture.PixelAt(35, 35), c.lowerLeft);
        EXPECT_EQ(picture.PixelAt(65, 35), c.lowerRight);
        EXPECT_EQ(picture.PixelAt(65, 65), c.upperRight);
        EXPECT_EQ(picture.PixelAt(35, 65), c.upperLeft);
    }
}

TEST_F(MeshRendererTest, VertexColoursAndTheMaterialColourTintTogether) {
    auto mesh = Square(2.0f);
    // One colour for each of the square's four corners, so the list matches the vertices and is
    // used.
    const Engine::Color colors[] = {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}};
    mesh->SetColors(colors);
    auto material = Textured(Plain(WHITE));
    material->SetColor({1, 1, 1, 0.5f});
    AddMesh("Tinted", mesh, material);
    Render();
    // White texture times red vertex times the material's alpha of 0.5 gives half-transparent red,
    // which over black comes out at 0.5. The tolerance is about five steps of an 8-bit channel.
    const Engine::Color seen = Engine::Texture::Unpack(picture.PixelAt(50, 50));
    EXPECT_NEAR(seen.r, 0.5f, 0.02f) << "half red over black";
    EXPECT_NEAR(seen.g, 0.0f, 0.02f);
}

TEST_F(MeshRendererTest, OnlyTwoSidedShadersDrawTrianglesThatTurnAwayFromTheCamera) {
    struct Case {
        std::string_view shader;
        float scaleX;
        bool drawn;
    };
    // A scale of -1 in x reverses the order in which the corners go round, so the square's front
    // turns away from the camera. The default shader then drops it, while the two-sided one still
    // draws it.
    const Case cases[] = {{Material::DEFAULT_SHADER, 1, true},
                          {Material::DEFAULT_SHADER, -1, false},
                          {Material::NO_CULLING_TRANSPARENT, -1, true}};
    MeshRenderer& renderer = AddMesh("Quad", Square(2.0f), nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shader) + (c.scaleX < 0 ? " mirrored" : ""));
        renderer.SetMaterial(Textured(Plain(GREEN), c.shader));
        renderer.GetTransform().SetLocalScale({c.scaleX, 1, 1});
        Render();
        // Compares two truths, so a case that must not be drawn passes on any colour but green.
        EXPECT_EQ(picture.PixelAt(50, 50) == GREEN, c.drawn);
    }
}

TEST_F(MeshRendererTest, TheCutOffShaderDropsTexelsBelowItsCutOffAndBlendsTheRest) {
    // Four texels over 40 pixels make 10 pixels each: the left half covers 30 to 50 and the right
    // half 50 to 70, so the points at 40 and 60 lie in different halves.
    auto texture = std::make_shared<Engine::Texture>("Half", 4, 4);
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 4; ++x) {
            // The left half a quarter opaque: cut off; the right three quarters: blended.
            texture->SetPixel(x, y, x < 2 ? 0x40FFFFFFu : 0xC0FFFFFFu);
        }
    }
    auto material = Textured(texture, Material::NO_CULLING_TRANSPARENT);
    // Alpha 0x40 is 64 / 255, about 0.25, and falls below the cut-off; 0xC0 is about 0.75 and
    // passes. White blended over black shows its own alpha as the channel value.
    material->SetFloat(Material::CUTOFF, 0.5f);
    AddMesh("Quad", Square(2.0f), material);
    Render();
    EXPECT_EQ(picture.PixelAt(40, 50), BLACK);
    EXPECT_NEAR(Engine::Texture::Unpack(picture.PixelAt(60, 50)).r, 0.75f, 0.02f);

    // The renderer shares this material, so the new value shows in the next picture without
    // setting the material again.
    material->SetFloat(Material::CUTOFF, 0.0f);
    Render();
    EXPECT_NEAR(Engine::Texture::Unpack(picture.PixelAt(40, 50)).r, 0.25f, 0.02f) << "no cut-off: blended";
}

TEST_F(MeshRendererTest, MeshesAndSpritesSortTogetherByLayerThenOrder) {
    // The list runs from back to front: a later layer is drawn over an earlier one.
    Engine::SortingLayers::Define({"Back", "Default", "Front"});
    SceneObject& spriteObject = runtime->CreateObject("Sprite");
    auto& sprite = spriteObject.AddComponent<Engine::SpriteRenderer>();
    sprite.sprite = Engine::Sprite::Whole(Plain(RED), 10.0f); // 2 x 2 units at the origin
    // Mesh and sprite both lie at the origin and cover the middle pixel, so sorting alone decides
    // which colour is seen there.
    MeshRenderer& mesh = AddMesh("Mesh", Square(1.0f), Textured(Plain(GREEN)));
    struct Case {
        const char* spriteLayer;
        int spriteOrder;
        const char* meshLayer;
        int meshOrder;
        uint32_t seen;
    };
    // Order counts within one layer. Across layers it does not: the sprite's order 5 in Default
    // still loses to the mesh's 0 in Front, and its -5 still beats the mesh's 0 in Back.
    const Case cases[] = {
        {"Default", 0, "Default", 1, GREEN}, {"Default", 1, "Default", 0, RED},
        {"Default", 5, "Front", 0, GREEN},   {"Default", -5, "Back", 0, RED},
        {"Default", 0, "Nowhere", 1, GREEN}, // an unknown layer is the default one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.spriteLayer) + " " + c.meshLayer);
        sprite.sortingLayer.SetName(c.spriteLayer);
        sprite.sortingOrder = c.spriteOrder;
        mesh.SetSortingLayerName(c.meshLayer);
        mesh.sortingOrder = c.meshOrder;
        Render();
        EXPECT_EQ(picture.PixelAt(50, 50), c.seen);
    }
}

TEST_F(MeshRendererTest, ASkinnedMeshFollowsItsBonesByWeightAndKeepsAGoneBoneWhereItWas) {
    SceneObject& left = runtime->CreateObject("Left");
    SceneObject& right = runtime->CreateObject("Right");
    left.GetTransform().SetPosition({-2, 0, 0});
    right.GetTransform().SetPosition({2, 0, 0});
    auto mesh = std::make_shared<Engine::Mesh>("Two points");
    // The three points are the same, so any difference after skinning comes from the bones and
    // weights.
    const Engine::Vector3 vertices[] = {{0, 1, 0}, {0, 1, 0}, {0, 1, 0}};
    // Bone indices that are not set below mean bone 0, the left one.
    Engine::BoneWeight weights[3];
    weights[0].weight0 = 1; // on the left bone
    weights[1].boneIndex0 = 1;
    weights[1].weight0 = 1; // on the right one
    weights[2].boneIndex1 = 1;
    weights[2].weight0 = 0.5f;
    weights[2].weight1 = 0.5f; // half each
    mesh->SetVertices(vertices);
    mesh->SetBoneWeights(weights);
    SceneObject& object = runtime->CreateObject("Skinned");
    auto& skinned = object.AddComponent<Engine::SkinnedMeshRenderer>();
    skinned.SetSharedMesh(mesh);
    Engine::Transform* bones[] = {&left.GetTransform(), &right.GetTransform()};
    skinned.SetBones(bones);

    // Called directly, so no frame or picture is needed. Each point is taken in its bone's space:
    // (0, 1, 0) on the bone at x = -2 lands at (-2, 1, 0), and the shared one at 0.5 * -2 + 0.5 *
    // 2 = 0.
    skinned.Skin();
    EXPECT_EQ(skinned.SkinnedVertices()[0], (Engine::Vector3{-2, 1, 0}));
    EXPECT_EQ(skinned.SkinnedVertices()[1], (Engine::Vector3{2, 1, 0}));
    EXPECT_EQ(skinned.SkinnedVertices()[2], (Engine::Vector3{0, 1, 0}));

    // A quarter turn about z takes (0, 1, 0) to (-1, 0, 0); moved by the bone's 4 that is (3, 0,
    // 0).
    right.GetTransform().SetPosition({4, 0, 0});
    right.GetTransform().SetLocalEulerAngles({0, 0, 90});
    skinned.Skin();
    EXPECT_NEAR(skinned.SkinnedVertices()[1].x, 3.0f, 1e-5f) << "turned a quarter about the bone";
    EXPECT_NEAR(skinned.SkinnedVertices()[1].y, 0.0f, 1e-5f);

    // Copied before the bone goes, because the next Skin call works on the same list of vertices.
    const Engine::Vector3 before = skinned.SkinnedVertices()[1];
    runtime->Destroy(right);
    skinned.Skin();
    EXPECT_EQ(skinned.BoneAt(1), nullptr);
    EXPECT_EQ(skinned.SkinnedVertices()[1], before);
}

TEST_F(MeshRendererTest, ACameraDrawsOnlyInsideItsViewportAfterItsBeforeRenderSteps) {
    Engine::Camera& camera = *Engine::Camera::Main();
    // Given as x, y, width and height in fractions of the screen, so the camera draws from pixel
    // 25 to pixel 75 in height.
    camera.viewport = {0, 0.25f, 1, 0.5f}; // the middle half of the screen's height
    camera.background = {0, 0, 1, 1};
    AddMesh("Big", Square(20.0f), Textured(Plain(GREEN)));
    // Records what the step was handed, so the checks can be made after the render is over.
    struct Seen : Engine::Component {
        int calls = 0;
        const Engine::Camera* camera = nullptr;
        size_t commandsBefore = 0;
    };
    Seen& seen = runtime->CreateObject("Watcher").AddComponent<Seen>();
    // Kept in a variable because adding and removing must name the same step and owner. The cast
    // holds because the step is registered with a Seen as its owner.
    auto step = [](Engine::Component& owner, const Engine::Camera& c, Engine::DrawList& list) {
        auto& s = static_cast<Seen&>(owner);
        ++s.calls;
        s.camera = &c;
        s.commandsBefore = list.commands.size();
    };
    Engine::Camera::AddBeforeRenderStep(step, seen);
    Render();
    // Steps are registered with the Camera class, not with one camera, so this one is taken out
    // before the test ends.
    Engine::Camera::RemoveBeforeRenderStep(step, seen);
    EXPECT_EQ(seen.calls, 1);
    EXPECT_EQ(seen.camera, &camera);
    EXPECT_EQ(seen.commandsBefore, 0u) << "before the camera's own clear";
    EXPECT_EQ(picture.PixelAt(50, 50), GREEN);
    // Row 26 is just inside the lower edge at 25. The mesh is larger than the screen, so black at
    // rows 20 and 80 comes from the viewport, and not even the blue background reaches them.
    EXPECT_EQ(picture.PixelAt(50, 26), GREEN);
    EXPECT_EQ(picture.PixelAt(50, 20), BLACK);
    EXPECT_EQ(picture.PixelAt(50, 80), BLACK);
}

TEST_F(MeshRendererTest, TrianglesNamingMissingVerticesAreSkippedAndShortListsIgnored) {
    auto mesh = Square(2.0f);
    // The square has vertices 0 to 3. The first two triangles cover it, while 7 and -1 point
    // outside the list and their triangles are left out without losing the good ones.
    const int32_t triangles[] = {0, 1, 2, 0, 2, 3, 0, 7, 2, -1, 0, 1};
    mesh->SetTriangles(triangles);
    // If this red were used, it would turn the green texture black, so a green middle shows that
    // the short list had no effect.
    const Engine::Color oneColour[] = {{1, 0, 0, 1}};
    mesh->SetColors(oneColour); // does not match the vertices: white instead
    AddMesh("Odd", mesh, Textured(Plain(GREEN)));
    Render();
    EXPECT_EQ(picture.PixelAt(50, 50), GREEN);
}

} // namespace
