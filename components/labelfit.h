#pragma once

class QWidget;

// Grows every label of a window that its form placed by hand to the size its text needs in the
// fonts at hand, and never shrinks one: a label keeps its place (its aligned side, or its middle
// when centred) and grows to its text. Labels in layouts and word-wrapped labels size themselves
// already. Call it once the form is set up.
void growLabelsToText(QWidget *window);
