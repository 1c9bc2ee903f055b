/*
 * Checks that MeshMerger joins the meshes of several objects into one skinned mesh, with the
 * transform of each part as a bone. The parts are the active children with a mesh filter, or
 * exactly the meshFilters list when one is given. The merge happens during the frame that Render
 * steps, so the tests fill in hierarchy, list and material before it. Because the vertices follow
 * their bones, a part can move or scale later without a new merge.
 */
#include "MeshTestScene.h"

#include "Common.Components/Rendering/MeshMerger.h"

#include <gtest/gtest.h>

namespace {

using namespace PictureKit;
using Common::MeshMerger;

class MeshMergerTest : public MeshTestScene {};

TEST_F(MeshMergerTest, MergedPartsDrawInOneCallAndFollowTheirTransformsAtOnce) {
    Engine::SceneObject& root = Object("Bunting");
    auto material = Textured(Plain(GREEN));
    Engine::SceneObject& left = MeshObject("Left", {-2, 0, 0}, Square(0.5f), material);
    // It has no material of its own, yet must come out green, since the merged renderer draws both
    // squares with one material.
    Engine::SceneObject& right = MeshObject("Right", {2, 0, 0}, Square(0.5f), nullptr);
    Engine::SceneObject& hidden = MeshObject("Hidden", {0, 3, 0}, Square(0.5f), nullptr);
    left.GetTransform().SetParent(&root.GetTransform());
    right.GetTransform().SetParent(&root.GetTransform());
    hidden.GetTransform().SetParent(&root.GetTransform());
    hidden.SetActive(false);
    auto& merger = root.AddComponent<MeshMerger>();
    Render();

    ASSERT_NE(merger.MergedRenderer(), nullptr);
    EXPECT_EQ(merger.MergedMesh()->Name(), "Bunting");
    EXPECT_EQ(merger.MergedMesh()->VertexCount(), 8u) << "the inactive part is left out";
    EXPECT_EQ(merger.MergedRenderer()->GetMaterial(), material) << "from the first part with a renderer";
    // The parts' own renderers have to be off, or each square would be drawn a second time beside
    // the merged mesh.
    EXPECT_FALSE(left.GetComponent<Engine::MeshRenderer>()->Enabled());
    EXPECT_FALSE(right.GetComponent<Engine::MeshRenderer>()->Enabled());
    EXPECT_EQ(picture.GetStats().geometryCalls, 1u);
    EXPECT_EQ(picture.PixelAt(30, 50), GREEN);
    EXPECT_EQ(picture.PixelAt(70, 50), GREEN);

    right.GetTransform().SetPosition({2, -3, 0});
    right.GetTransform().SetLocalScale({2, 2, 1});
    Render();
    EXPECT_EQ(picture.PixelAt(70, 50), BLACK);
    // The box spans both green squares, and its lower edge belongs to the moved one: centre at 50
    // - 30 = 20, half side 0.5 x 2 = 1 unit, so it starts at 10.
    Box moved = BoxOf(picture, GREEN);
    EXPECT_EQ(picture.PixelAt(70, 20), GREEN);
    EXPECT_EQ(picture.PixelAt(79, 20), GREEN) << "scaled with its transform";
    EXPECT_EQ(moved.yMin, 10);
}

TEST_F(MeshMergerTest, AGivenListIsMergedExactlyAndInItsOrderFromAnywhereInTheScene) {
    Engine::SceneObject& root = Object("Merger");
    Engine::SceneObject& child = MeshObject("Child", {0, 0, 0}, Square(0.5f));
    child.GetTransform().SetParent(&root.GetTransform());
    Engine::SceneObject& b = MeshObject("B", {3, 0, 0}, Square(0.25f));
    Engine::SceneObject& a = MeshObject("A", {-3, 0, 0}, Square(1.0f));
    auto& merger = root.AddComponent<MeshMerger>();
    // Neither filter sits below the merger, and their order decides the bone numbers: B becomes
    // bone 0 and A bone 1.
    merger.meshFilters = {b.GetComponent<Engine::MeshFilter>(), a.GetComponent<Engine::MeshFilter>()};
    auto given = std::make_shared<Engine::Material>();
    merger.material = given;
    Render();

    Engine::SkinnedMeshRenderer& skinned = *merger.MergedRenderer();
    ASSERT_EQ(skinned.BoneCount(), 2u);
    EXPECT_EQ(skinned.BoneAt(0), &b.GetTransform());
    EXPECT_EQ(skinned.BoneAt(1), &a.GetTransform());
    EXPECT_EQ(skinned.GetMaterial(), given);
    const Engine::Mesh& mesh = *merger.MergedMesh();
    EXPECT_EQ(mesh.Vertices()[0], (Engine::Vector3{-0.25f, -0.25f, 0})) << "kept in the part's own space";
    // A square brings four vertices and six indices, so entry 6 is the first index of A: 0 + 4.
    EXPECT_EQ(mesh.Triangles()[6], 4) << "the second part's indices start after the first's vertices";
    EXPECT_EQ(mesh.BoneWeights()[5].boneIndex0, 1);
    EXPECT_EQ(mesh.BoneWeights()[5].weight0, 1.0f);
    EXPECT_EQ(mesh.BindPoses().size(), 2u);
    EXPECT_TRUE(child.GetComponent<Engine::MeshRenderer>()->Enabled()) << "not in the list";
    // A's lower left corner (-1, -1), carried by its bone to x = -3, gives (-4, -1).
    EXPECT_EQ(skinned.SkinnedVertices()[4], (Engine::Vector3{-4, -1, 0}));
}

} // namespace
