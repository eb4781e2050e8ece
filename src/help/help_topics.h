// The four help topics as data: the button that offers each, the line the
// help menu shows while the pointer passes over it, the name, the picture
// and the text the topic window shows, and the text size. Also the legal
// notice, which the "Legal" topic shows in full and the help menu's
// description line in short.
#pragma once

#include <array>
#include <string>

namespace help {

struct Topic {
    const char* button;      // "Command1" ... on the help menu
    const char* description; // into the help menu's Desc while hovered
    const char* name;        // into the topic window's Label1 and caption
    const char* picture;     // the topic window's picture control shown
    double textPoints;       // the size of the topic's text
    bool legal;              // the help menu's Desc takes the short notice
};

inline constexpr std::size_t kTopicCount = 4;

// In the order of the buttons.
const std::array<Topic, kTopicCount>& topics();

// The topic's text: paragraphs that begin with four spaces, joined by a
// single carriage return, which the label shows as a line break.
std::string topicText(std::size_t index);

// The short form of the legal notice, which the help menu's one-line
// description shows after the "Legal" topic (its first line and an empty
// line show; the rest lies beyond the label).
std::string shortLegalNotice();

} // namespace help
