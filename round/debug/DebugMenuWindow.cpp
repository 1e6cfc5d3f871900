/*
 * Draws the debug layer with Dear ImGui: the frame-rate text, the pause button and, while the menu
 * is shown, a window of buttons, dropdowns and tilt fields. The components are looked up in the
 * scene on each Draw and not kept between frames, so a part whose component is absent is simply
 * left out. Clicks and edits go to the components' own methods, which hold the state shown on the
 * next frame.
 */
#include "round/debug/DebugMenuWindow.h"

#include <imgui.h>

#include <string>

#include "core/debug/DebugButtons.h"
#include "core/debug/DebugManager.h"
#include "engine/app/ImGuiOverlay.h"
#include "engine/scene/Scene.h"
#include "round/camera/OrthographicDeviceTilter.h"
#include "round/conductor/DebugWhistleChanger.h"
#include "traffic/emergencies/DebugEventChanger.h"

namespace DebugMenuWindow {

namespace {

ImVec4 toIm(const engine::Color& c) { return ImVec4(c.r, c.g, c.b, c.a); }

// For the pause button's window: no title bar, sized to its content, its place not saved, and no
// focus taken when it appears.
constexpr ImGuiWindowFlags kBare = ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize |
                                   ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoFocusOnAppearing |
                                   ImGuiWindowFlags_NoNav;

void DrawFrameRate(const ImGuiIO& io) {
    const FPSDisplay* fps = engine::Scene::findFirst<FPSDisplay>();
    if (!fps) return;
    const FPSDisplay::Readout r =
        fps->Read(static_cast<int>(io.DisplaySize.x), static_cast<int>(io.DisplaySize.y));
    if (!r.shown) return;
    const float size = static_cast<float>(r.fontSize);
    // The huge width limit and the wrap width of 0 keep a line unbroken, so extent.x is its full
    // width. Text 100 wide in a width of 1000 then starts at 450.
    const ImVec2 extent = ImGui::GetFont()->CalcTextSizeA(size, 1.0e6f, 0.0f, r.text.c_str());
    const ImVec2 at((static_cast<float>(r.width) - extent.x) * 0.5f, 0.0f);
    // The foreground list is drawn over the windows and needs no window of its own.
    ImGui::GetForegroundDrawList()->AddText(ImGui::GetFont(), size, at, ImGui::GetColorU32(toIm(r.colour)),
                                            r.text.c_str());
}

void DrawButtons() {
    Brisko_DebugButtonControl* control = engine::Scene::findFirst<Brisko_DebugButtonControl>();
    if (!control) return;
    for (size_t i = 0; i < control->buttons.size(); ++i) {
        Brisko_DebugButton& b = control->buttons[i];
        // ImGui makes a button's ID from its label, so the index keeps two buttons with the same
        // text apart. Both pushes must be popped again before the next button.
        ImGui::PushID(static_cast<int>(i));
        ImGui::PushStyleColor(ImGuiCol_Button, toIm(b.Colour()));
        const std::string label = b.CheckmarkShown() ? b.text + "  [x]" : b.isToggle ? b.text + "  [ ]" : b.text;
        if (ImGui::Button(label.c_str(), ImVec2(-1.0f, 0.0f))) b.OnClick();
        ImGui::PopStyleColor();
        ImGui::PopID();
    }
}

void DrawDropdowns() {
    // An empty list is skipped because the closed combo already shows the option at the selected
    // index.
    if (DebugEventChanger* events = engine::Scene::findFirst<DebugEventChanger>(); events && !events->options.empty()) {
        int current = events->selected;
        // True only while the list is open, and EndCombo may be called only in that case.
        if (ImGui::BeginCombo("Emergency", events->options[static_cast<size_t>(current)].c_str())) {
            for (int i = 0; i < static_cast<int>(events->options.size()); ++i)
                if (ImGui::Selectable(events->options[static_cast<size_t>(i)].c_str(), i == current))
                    events->OnValueChanged(i);
            ImGui::EndCombo();
        }
    }
    if (DebugWhistleChanger* whistles = engine::Scene::findFirst<DebugWhistleChanger>()) {
        // ImGui writes the pick into this copy; the changer's own selection moves only through
        // OnValueChanged, which sets the sound as well.
        int current = whistles->selected;
        if (ImGui::Combo("Whistle", &current, DebugWhistleChanger::kOptions.data(),
                         static_cast<int>(DebugWhistleChanger::kOptions.size())))
            whistles->OnValueChanged(current);
    }
}

void DrawTilter() {
    OrthographicDeviceTilter* tilter = engine::Scene::findFirst<OrthographicDeviceTilter>();
    if (!tilter || !ImGui::CollapsingHeader("Tilt")) return;
    // The setters take text, so what was typed is passed on as it is and reading the number is
    // left to the tilter.
    struct Field {
        const char* label;
        float value;
        void (OrthographicDeviceTilter::*set)(const char*);
    };
    const Field fields[] = {{"Deadzone", tilter->deadzone, &OrthographicDeviceTilter::DebugChangeDeadzone},
                            {"Max angle", tilter->maxAngle, &OrthographicDeviceTilter::DebugChangeMaxAngle},
                            {"Tilt speed", tilter->tiltSpeed, &OrthographicDeviceTilter::DebugChangeTiltSpeed}};
    for (const Field& f : fields) {
        char text[32];
        // Refilled from the tilter on each frame, yet typing is not lost: ImGui keeps its own text
        // while a field is being edited, and the setter is called only on Enter.
        std::snprintf(text, sizeof text, "%g", static_cast<double>(f.value));
        if (ImGui::InputText(f.label, text, sizeof text, ImGuiInputTextFlags_EnterReturnsTrue))
            (tilter->*f.set)(text);
    }
}

}  // namespace

void Draw() {
    const ImGuiIO& io = ImGui::GetIO();
    DrawFrameRate(io);
    // The frame rate is drawn before this check, so it shows even in a scene without the menu.
    Brisko_DebugMenu* menu = engine::Scene::findFirst<Brisko_DebugMenu>();
    if (!menu) return;
    const Brisko_CrudePause* pause = menu->pauseButton.get();
    // The pivot puts the window's top middle on the point, which centres it whatever its width.
    // Setting it on each frame makes it follow a change of display size.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.035f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.0f));
    if (ImGui::Begin("##DebugPause", nullptr, kBare)) {
        if (ImGui::Button(pause ? pause->ButtonLabel() : "Pause")) menu->OnClick();
    }
    // Unlike EndCombo, End must be called whatever Begin returned.
    ImGui::End();
    if (!menu->menuShown) return;
    // Place and size are set only when the window appears, so a tester can drag it about until it
    // is next opened. The height of 0 fits it to its content.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.1f), ImGuiCond_Appearing,
                            ImVec2(0.5f, 0.0f));
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x * 0.8f, 0.0f), ImGuiCond_Appearing);
    if (ImGui::Begin("Debug", nullptr, ImGuiWindowFlags_NoSavedSettings | ImGuiWindowFlags_NoCollapse)) {
        // The milliseconds come from ImGui's averaged rate: 60 frames a second shows 16.7. A rate
        // of 0 is replaced by 1 to avoid dividing by zero.
        ImGui::Text("Frame %.1f ms", static_cast<double>(1000.0f / (io.Framerate > 0.0f ? io.Framerate : 1.0f)));
        if (const DebugManager* d = DebugManager::Instance()) ImGui::TextUnformatted(d->debugRushHourText.c_str());
        DrawButtons();
        DrawDropdowns();
        DrawTilter();
    }
    ImGui::End();
}

std::shared_ptr<engine::DebugOverlay> Overlay() { return std::make_shared<engine::ImGuiOverlay>(Draw); }

}  // namespace DebugMenuWindow
