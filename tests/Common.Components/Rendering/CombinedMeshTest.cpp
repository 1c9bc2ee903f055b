/*
 * Checks that CombinedMesh bakes the meshes of several scene objects into one mesh that draws in a
 * single call. The tests register parts with Add, which hands back a handle for each, then call
 * Build and look either at the rendered pixels or at the combined vertex data. A moved owner shows
 * only after another Build, while SetUvs, SetUvs2 and SetAlpha change the built result without
 * one. Misuse does not stop a test: it is counted through the AssertionError entries that
 * LogCapture collects.
 */
#include "LogCapture.h"
#include "MeshTestScene.h"

#include "Common.Components/Rendering/CombinedMesh.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace PictureKit;
using Common::CombinedMesh;
using Engine::Vector2;
using Engine::Vector3;

class CombinedMeshTest : public MeshTestScene {
protected:
    void SetUp() override {
        MeshTestScene::SetUp();
        // Standing at (1, 0, 0) instead of the origin makes world space and the combined object's
        // own space differ by one unit, or 10 pixels, so a build that mixes them up fails the
        // position checks.
        combined = &MeshObject("Combined", {1, 0, 0}).AddComponent<CombinedMesh>();
    }

    CombinedMesh* combined = nullptr;
};

TEST_F(CombinedMeshTest, PartsDrawWhereTheirOwnersStoodAtTheLastBuild) {
    Engine::SceneObject& a = Object("A", {-2, 2, 0});
    Engine::SceneObject& b = Object("B", {2, -2, 0});
    // Square takes half the side: 0.5 gives one unit, doubled here to two, hence the 20 pixels of
    // width expected below.
    b.GetTransform().SetLocalScale({2, 2, 1});
    auto red = Square(0.5f);
    const Engine::Color reds[] = {{1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 0, 1}};
    red->SetColors(reds);
    combined->Add(a.GetTransform(), red);
    combined->Add(b.GetTransform(), Square(0.5f));
    combined->SetMaterial(Textured(Plain(WHITE)));
    combined->Build();
    Render();
    Box redBox = BoxOf(picture, RED);
    Box whiteBox = BoxOf(picture, WHITE);
    EXPECT_NEAR(redBox.CenterX(), 30, 1) << "(-2, 2) in the world, whatever the combined object's place";
    EXPECT_NEAR(redBox.CenterY(), 70, 1);
    EXPECT_NEAR(whiteBox.CenterX(), 70, 1);
    EXPECT_NEAR(whiteBox.CenterY(), 30, 1);
    EXPECT_NEAR(whiteBox.xMax - whiteBox.xMin + 1, 20, 1) << "the owner's scale is baked in";
    EXPECT_EQ(picture.GetStats().geometryCalls, 1u);

    a.GetTransform().SetPosition({-2, -3, 0});
    Render();
    EXPECT_NEAR(BoxOf(picture, RED).CenterY(), 70, 1) << "no change before the next build";
    combined->Build();
    Render();
    // The owner's new height of -3 lands at pixel 50 - 30 = 20 only now, because Build is what
    // reads the transforms.
    EXPECT_NEAR(BoxOf(picture, RED).CenterY(), 20, 1);

    combined->GetTransform().SetPosition({0, 3, 0}); // the baked mesh moves with the combined object
    Render();
    // A was baked at height -3, and raising the combined object by 3 brings it to 0, which is
    // pixel 50.
    EXPECT_NEAR(BoxOf(picture, RED).CenterY(), 50, 1);
}

TEST_F(CombinedMeshTest, AnEmptyBuildGivesAnEmptyMeshAndClearKeepsTheLastOneShown) {
    combined->Build();
    ASSERT_NE(combined->GetMesh(), nullptr);
    EXPECT_EQ(combined->GetMesh()->VertexCount(), 0u);
    EXPECT_TRUE(combined->GetMesh()->Triangles().empty());

    combined->Add(Object("A").GetTransform(), Square());
    combined->Build();
    // Holding the mesh lets the checks after Clear compare it by identity and still read its four
    // vertices: Clear drops the registrations, not what the filter shows.
    const Engine::MeshRef shown = combined->GetMesh();
    combined->Clear();
    EXPECT_EQ(combined->PartCount(), 0u);
    EXPECT_EQ(combined->GetComponent<Engine::MeshFilter>()->mesh, shown);
    EXPECT_EQ(shown->VertexCount(), 4u);
}

TEST_F(CombinedMeshTest, ASecondRegistrationIsReportedAndKeepsTheOwnersFirstPlaceWithTheLaterMesh) {
    LogCapture log;
    Engine::SceneObject& a = Object("A", {0, 0, 0});
    Engine::SceneObject& b = Object("B", {3, 0, 0});
    auto first = combined->Add(a.GetTransform(), Square(0.5f));
    auto other = combined->Add(b.GetTransform(), Square(0.5f));
    // The replacement has three vertices against the square's four, so the start indices and the
    // total of 3 + 4 = 7 tell which mesh was baked.
    auto bigger = std::make_shared<Engine::Mesh>();
    const Vector3 three[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const int32_t triangle[] = {0, 1, 2};
    bigger->SetVertices(three);
    bigger->SetTriangles(triangle);
    auto second = combined->Add(a.GetTransform(), bigger);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 1);
    EXPECT_EQ(combined->PartCount(), 2u);
    // The vertex count is known from Add on; the start index is checked only after Build, which
    // assigns it.
    EXPECT_EQ(second->VertexCount(), 3);

    combined->Build();
    const auto& vertices = combined->GetMesh()->Vertices();
    ASSERT_EQ(vertices.size(), 7u);
    EXPECT_EQ(second->StartIndex(), 0);
    EXPECT_EQ(other->StartIndex(), 3);
    // In the combined object's space, which stands at (1, 0, 0).
    EXPECT_EQ(vertices[1], (Vector3{0, 0, 0}));
    // B's first corner is (3 - 0.5, -0.5) = (2.5, -0.5) in the world, and one less in x as seen
    // from the combined object.
    EXPECT_EQ(vertices[3], (Vector3{1.5f, -0.5f, 0}));
    // The square's own indices 0, 1, 2, 0, 2, 3 are shifted by 3, the vertex count of the part
    // before it.
    EXPECT_EQ(combined->GetMesh()->Triangles(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 3, 5, 6}));
    EXPECT_EQ(first->StartIndex(), 0) << "the replaced handle is no longer set by builds";
}

TEST_F(CombinedMeshTest, APartWithoutSecondCoordinatesGetsZerosAndMismatchedOnesAreReported) {
    LogCapture log;
    auto withUv2 = Square();
    const Vector2 uv2[] = {{1, 1}, {1, 1}, {1, 1}, {1, 1}};
    withUv2->SetUv2(uv2);
    auto mismatched = Square();
    // Two coordinates for a square of four vertices: the mismatch that the second build has to
    // report.
    const Vector2 two[] = {{2, 2}, {2, 2}};
    mismatched->SetUv2(two);
    combined->Add(Object("A").GetTransform(), Square());
    combined->Add(Object("B").GetTransform(), withUv2);
    combined->Build();
    EXPECT_EQ(combined->GetMesh()->Uv2(),
              (std::vector<Vector2>{{0, 0}, {0, 0}, {0, 0}, {0, 0}, {1, 1}, {1, 1}, {1, 1}, {1, 1}}));
    // A part with no second coordinates at all is normal input, so filling in zeros logs nothing.
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());

    combined->Add(Object("C").GetTransform(), mismatched);
    combined->Build();
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 1);
    EXPECT_EQ(combined->GetMesh()->Uv2().size(), 12u) << "padded so that the parts still line up";
}

TEST_F(CombinedMeshTest, SetUvsRewritesOnePartInTheShownMeshWithoutARebuild) {
    LogCapture log;
    combined->Add(Object("A").GetTransform(), Square());
    auto middle = combined->Add(Object("B").GetTransform(), Square());
    combined->Add(Object("C").GetTransform(), Square());
    combined->Build();
    const Engine::MeshRef shown = combined->GetMesh();
    // A copy, not a reference: SetUvs writes into this same mesh, and the old values are needed to
    // show that the neighbours kept theirs.
    const std::vector<Vector2> before = shown->Uv();

    // Five entries for a part of four vertices: the surplus (9, 9) must be ignored without an
    // error and not spill into vertex 8, the first one of C.
    const Vector2 corner[] = {{0.25f, 0.25f}, {0.25f, 0.25f}, {0.25f, 0.25f}, {0.25f, 0.25f}, {9, 9}};
    combined->SetUvs(*middle, corner);
    EXPECT_EQ(combined->GetComponent<Engine::MeshFilter>()->mesh, shown);
    const std::vector<Vector2>& after = shown->Uv();
    for (size_t i = 0; i < after.size(); ++i) {
        // The middle part comes after the four vertices of A, so it owns indices 4 to 7.
        EXPECT_EQ(after[i], ((i >= 4 && i < 8) ? Vector2{0.25f, 0.25f} : before[i])) << i;
    }
    // None of the squares was given second coordinates, yet writing them for one part has to work
    // and leave zeros for the next.
    combined->SetUvs2(*middle, corner);
    EXPECT_EQ(shown->Uv2()[4], (Vector2{0.25f, 0.25f}));
    EXPECT_EQ(shown->Uv2()[8], (Vector2{0, 0}));
    EXPECT_TRUE(log.Messages(Engine::LogType::Error).empty());

    // One entry cannot cover four vertices: the call is reported and refused as a whole, so vertex
    // 4 keeps the 0.25 written above.
    const Vector2 tooFew[] = {{1, 1}};
    combined->SetUvs(*middle, tooFew);
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 1);
    EXPECT_EQ(shown->Uv()[4], (Vector2{0.25f, 0.25f})) << "nothing written";
}

TEST_F(CombinedMeshTest, SetAlphaFadesEveryVertexColour) {
    combined->Add(Object("A").GetTransform(), Square(2.0f));
    combined->SetMaterial(Textured(Plain(WHITE)));
    combined->Build();
    combined->SetAlpha(0.5f);
    for (const Engine::Color& c : combined->GetMesh()->Colors()) {
        EXPECT_EQ(c, (Engine::Color{1, 1, 1, 0.5f}));
    }
    Render();
    // White at half alpha over the black background gives 0.5 in red; (60, 50) lies inside the
    // square, which spans pixels 30 to 70.
    EXPECT_NEAR(Engine::Texture::Unpack(picture.PixelAt(60, 50)).r, 0.5f, 0.02f);
}

TEST_F(CombinedMeshTest, MissingFilterAndRendererAreReported) {
    LogCapture log;
    auto& bare = Object("Bare").AddComponent<CombinedMesh>();
    bare.Add(Object("A").GetTransform(), Square());
    bare.Build();
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 2) << "no mesh filter, no renderer";
    bare.SetMaterial(std::make_shared<Engine::Material>());
    bare.SetSortingLayer("Front");
    // The count runs on from the two reports of Build: SetMaterial and SetSortingLayer add one
    // each.
    EXPECT_EQ(log.Count(Engine::LogType::Error, "AssertionError"), 4);

    combined->SetSortingLayer("Front");
    EXPECT_EQ(combined->GetComponent<Engine::MeshRenderer>()->SortingLayerName(), "Front");
}

} // namespace
