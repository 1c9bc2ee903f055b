#pragma once

namespace Engine {

class Camera;
class Renderer;
struct DrawList;

// Appends the renderer's triangles as the camera sees them: one geometry command, or none when nothing
// of it is on the camera's picture.
void AddMeshDrawCommand(DrawList& list, const Camera& camera, const Renderer& renderer);

} // namespace Engine
