/*
 * Copies the bank's variant names into options on the first frame and hands a chosen name back to
 * the bank. Empty bank entries are skipped, so an index here need not match one in the bank.
 */
#include "traffic/emergencies/DebugEventChanger.h"

void DebugEventChanger::onFirstFrame() { FillOptions(); }

void DebugEventChanger::FillOptions() {
    options.clear();
    options.emplace_back("None");
    if (const EmergencyBank* bank = emergencyBank.get())
        for (const auto& s : bank->GetDebugBank())
            if (s) options.push_back(s->name);
    selected = 0;
}

void DebugEventChanger::OnValueChanged(int index) {
    if (index < 0 || static_cast<size_t>(index) >= options.size()) return;
    selected = index;
    if (EmergencyBank* bank = emergencyBank.get()) bank->SetDebugEmergency(options[static_cast<size_t>(index)]);
}
