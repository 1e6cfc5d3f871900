/*
 * Lights a car's two front lamps from one state, either set by SetState or forced by the car's own
 * flags. SetState dresses and shows the lamps at once, while UpdateFunction runs a timer that
 * grows the active turn lamp and, once a period, has RefreshLights put the lamps back in line with
 * the state. The two share _currentIndicatorState, so a change takes hold without waiting for the
 * timer.
 */
#include "traffic/car/BriskoCar_LightIndicators.h"

#include "engine/render/MeshVisual.h"
#include "traffic/car/BriskoCar_Root.h"

namespace BriskoTools {

namespace {

void Show(engine::MeshVisual* lamp, bool on) {
    if (lamp) lamp->setEnabled(on);
}

void Tint(engine::MeshVisual* lamp, const engine::Color& colour) {
    if (!lamp) return;
    // The block is read back before it is changed, so other properties already set on slot 0
    // survive the new colour.
    engine::PropertyBlock block = lamp->getBlock(0);
    block.setColor(engine::prop::kColor, colour);
    lamp->setBlock(0, block);
}

void Dress(engine::MeshVisual* lamp, const std::shared_ptr<engine::Mesh>& mesh, const engine::Color& colour) {
    if (!lamp) return;
    // Without a mesh the lamp keeps the one it has and is still tinted.
    if (mesh) lamp->setMesh(mesh);
    Tint(lamp, colour);
}

}  // namespace

void BriskoCar_LightIndicators::InitializeComponent(BriskoCar_Root& car) {
    _root = car;
    SetState(IndicatorState::IS_NoIndicator);
    // Measured on the right lamp and used for both. It has to be read at full size, because the
    // blink later writes shrunken scales to the same transform.
    if (const engine::MeshVisual* right = rightRenderer.get())
        _originalLightScale = right->transform().localScale();
}

void BriskoCar_LightIndicators::SetState(IndicatorState state) {
    // Missing front lights win over the siren, and the siren wins over the request. Asking a siren
    // car for no indicator therefore leaves its siren on.
    if (!enableFrontLights)
        state = IndicatorState::IS_NoIndicator;
    else if (useSirenLights)
        state = IndicatorState::IS_PoliceIndicator;
    _currentIndicatorState = state;

    engine::MeshVisual* right = rightRenderer.get();
    engine::MeshVisual* left = leftRenderer.get();
    switch (state) {
        case IndicatorState::IS_RightIndicator:
            Dress(right, _quadMesh, turnColour);
            Show(right, true);
            Show(left, false);
            break;
        case IndicatorState::IS_LeftIndicator:
            Dress(left, _quadMesh, turnColour);
            Show(left, true);
            Show(right, false);
            break;
        case IndicatorState::IS_NoIndicator:
            Show(right, false);
            Show(left, false);
            break;
        case IndicatorState::IS_PoliceIndicator:
            Dress(right, _sphereMesh, policeRed);
            Dress(left, _sphereMesh, policeBlue);
            Show(right, true);
            Show(left, true);
            break;
    }
}

bool BriskoCar_LightIndicators::IndicatorEnabled() const {
    return _currentIndicatorState == IndicatorState::IS_RightIndicator ||
           _currentIndicatorState == IndicatorState::IS_LeftIndicator;
}

void BriskoCar_LightIndicators::UpdateFunction(float deltaTime) {
    const BriskoCar_Root* car = _root.get();
    if (!car || !car->IsAlive()) return;
    _timer += deltaTime;
    if (_timer > lightLength) {
        _timer = 0.0f;
        RefreshLights();
    }
    if (engine::MeshVisual* lamp = ActiveTurnLight()) {
        // With a 0.75 s period, 0.375 s gives t = 0.5 and a scale of 0.33 + 0.67 * 0.5 = 0.665 of
        // full size. A period of zero shows the lamp at full size and avoids the division.
        const float t = lightLength > 0.0f ? engine::math::clamp01(_timer / lightLength) : 1.0f;
        lamp->transform().setLocalScale(
            engine::math::lerp(kSmallestBlink * _originalLightScale, _originalLightScale, t));
    }
}

engine::MeshVisual* BriskoCar_LightIndicators::ActiveTurnLight() const {
    switch (_currentIndicatorState) {
        case IndicatorState::IS_RightIndicator:
            return rightRenderer.get();
        case IndicatorState::IS_LeftIndicator:
            return leftRenderer.get();
        default:
            return nullptr;
    }
}

void BriskoCar_LightIndicators::RefreshLights() {
    engine::MeshVisual* right = rightRenderer.get();
    engine::MeshVisual* left = leftRenderer.get();
    switch (_currentIndicatorState) {
        case IndicatorState::IS_RightIndicator:
            Show(right, true);
            Show(left, false);
            break;
        case IndicatorState::IS_LeftIndicator:
            Show(right, false);
            Show(left, true);
            break;
        case IndicatorState::IS_NoIndicator:
            Show(right, false);
            Show(left, false);
            break;
        case IndicatorState::IS_PoliceIndicator:
            // _ping starts true, so the first swap puts blue on the right and red on the left, the
            // reverse of what SetState dressed them in.
            Tint(right, _ping ? policeBlue : policeRed);
            Tint(left, _ping ? policeRed : policeBlue);
            _ping = !_ping;
            Show(right, true);
            Show(left, true);
            break;
    }
}

}  // namespace BriskoTools
