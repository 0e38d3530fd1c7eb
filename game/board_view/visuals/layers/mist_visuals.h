#pragma once

#include <string>
#include <vector>

#include "game/board_view/visuals/layers/tiled_layer_visuals.h"

namespace quillby::game {

// A cell of mist, dressed with clouds that join it to its neighbours. Each piece has variants, and shows one at random.
class MistVisuals : public TiledLayerVisuals {
public:
    struct SmokeCloudMeshItem {
        static void Describe(Fields<SmokeCloudMeshItem>& fields);
        void SetVisible(bool visible, SortingLayerId sortingLayer, int sortingOrder) const;

        CloudPiece m_tilePosition = CloudPiece::LeftEdge;
        std::vector<Ref<SceneObject>> m_elementsToRandomize;
    };

    struct MeshMappings {
        static void Describe(Fields<MeshMappings>& fields);
        // The first item stands in for a piece that has none.
        const SmokeCloudMeshItem& GetMeshItem(CloudPiece piece) const;

        std::vector<SmokeCloudMeshItem> m_smokeCloudMeshes;
    };

    static void Describe(Fields<MistVisuals>& fields);

    void SetSortingLayer(SortingLayerId layer) override;
    void SetSortingOrder(int order) override;
    Steps CoDamaged(int hitPointsLeft, MatchGroup damageGroup) override;
    Steps CoCollected() override;

protected:
    void UpdateBorders() override;

private:
    MeshMappings m_mappings;
    Ref<SceneObject> m_hitEffect;
    std::string m_collectedAudioEvent;
    SortingLayerId m_sortingLayer = SortingLayerId::Default;
    int m_sortingOrder = 0;
};

}  // namespace quillby::game
