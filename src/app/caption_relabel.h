#pragma once

class QWidget;

namespace tessel {

// Shows a window's captions in the language now in force, in place: labels,
// buttons, check boxes, group titles, tab texts, list items, tree items,
// grid column titles, menus and the window title. A caption is recognised by
// its text in any of the languages (the English source or a translation built into the
// program); texts that are not captions (entries, grid cells, composed
// messages) are left as they are, so nothing typed or read is lost.
void relabelCaptions(QWidget* window);

}  // namespace tessel
