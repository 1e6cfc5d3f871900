// The town in a few draw calls: after every roll the shown pieces of each corner (its building or garden,
// lampposts, people) are joined into one mesh per material, the people's colours baked into the vertices,
// and the pieces stop drawing themselves. Joining happens only on a roll, never per frame.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/MeshVisual.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/scene/SceneObject.h"

class SceneryBatches : public engine::Component {
  public:
    // Joins what shows now; the first call takes every mesh under this object as a piece.
    void Rebuild();
    // The joined visuals, one per corner and material (inactive ones are spare).
    const std::vector<engine::Handle<engine::SceneObject>>& Batches() const { return _batches; }
    // Whether a piece is part of the town's look at all (a civilian's other body is not).
    bool IsPiece(const engine::MeshVisual& v) const;

  private:
    struct Piece {
        engine::Handle<engine::MeshVisual> visual;
        bool drawn;  // enabled when it was taken: the figures switch their unused body off
    };
    std::vector<Piece> _pieces;
    std::vector<engine::Handle<engine::SceneObject>> _batches;
    std::shared_ptr<engine::Material> _baked, _bakedUnlit;
    bool _collected = false;
};
