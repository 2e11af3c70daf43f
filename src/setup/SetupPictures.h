/*
 * Names the picture files of the start-up pages, their buttons and dialogs as paths relative to
 * the program's folder, written with backslash separators, so each must be joined to that folder
 * before it is opened.
 */
#pragma once

namespace quorvel::pictures {

// The design pictures of the start-up pages and dialogs, under the program's folder.
inline constexpr const char* kStartPage = "gif\\system\\pagestart.png";
inline constexpr const char* kModeSelectPage = "gif\\system\\pagemodeselect.png";
inline constexpr const char* kModeSelectStrip = "gif\\system\\modeselectstrip.png";
inline constexpr const char* kTitleStrip = "gif\\system\\titlestrip.png";
inline constexpr const char* kStartButton = "gif\\system\\bnstart.png";
inline constexpr const char* kConfigButton = "gif\\system\\bnconfig.png";
inline constexpr const char* kAboutButton = "gif\\system\\bnabout.png";
inline constexpr const char* kOkButton = "gif\\system\\okbutton.png";
inline constexpr const char* kEndButton = "gif\\system\\endbutton.png";
// Being inline constexpr, each name has one definition shared by every file that includes this
// header.
inline constexpr const char* kAboutBanner = "gif\\system\\aboutbanner.png";
inline constexpr const char* kNoticePortrait = "gif\\system\\noticeportrait.png";
inline constexpr const char* kSettingsPortrait = "gif\\system\\settingsportrait.png";

}  // namespace quorvel::pictures
