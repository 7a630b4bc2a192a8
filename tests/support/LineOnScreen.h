#pragma once
// Where the characters of one line of a plain text box stand on screen, by the line's own layout, so that
// a test sees what the user sees rather than the stored text.

#include <Qt>

class QPlainTextEdit;

struct TLineOnScreen {
  Qt::LayoutDirection Direction;
  double Start;  // x of the line's first character
  double Indent; // x of its first character after the blanks it begins with
  double Latin;  // x of its first Latin letter
};

// Line ALine (a text block) of AMemo, laid out as the box lays it out.
TLineOnScreen LineOnScreen(QPlainTextEdit& AMemo, int ALine);
