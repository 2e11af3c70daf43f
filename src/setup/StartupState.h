#pragma once

#include <string>

namespace quorvel {

// What the start-up keeps for the run.
struct StartupState {
    // The only page the loading steps lead to: the mode-select page.
    static constexpr const char* kFreeModeSettingPage = "PEGF";

    std::string appFolder;         // the program's folder, with a trailing separator
    bool wineMode = false;         // scripts use the single-object calling convention
    int startupStep = 0;           // loading steps done since the start page was shown
    bool firstStartDone = false;   // the first loading pass reached its third step
    std::string startTargetPage;   // where the loading steps lead
    bool badFileReportShown = false;  // the unreadable-file notice is offered once per run
};

}  // namespace quorvel
