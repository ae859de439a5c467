#pragma once

#include <optional>
#include <vector>

class CQuestion;

// The bottom edge of the white choice panel on the question screen.
constexpr int kChoicePanelBottom = 410;

// Where the text of each choice ends on the question screen, laid out with the game's own fonts
// and text wrapping: one y per choice, 0 to m_nLastChoice. Empty when the fonts cannot be made.
std::optional<std::vector<int>> ChoiceTextBottoms(const CQuestion& question);
