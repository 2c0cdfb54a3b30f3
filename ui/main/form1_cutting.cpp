// STUB: Main window: character selection and cutting on the canvas. To be replaced.
#include "ui/main/form1.h"


namespace tesnik {

void Form1::SetListIndex(int index) { C.List1Index = index; }

void Form1::RefreshSelection() {}

void Form1::Picture1MouseDown(int, int, float, float) {}

void Form1::Picture1MouseMove(int, int, float, float) {}

void Form1::StoreCut() {}

void Form1::PressReadouts() {}

void Form1::FreeMoveReadouts() {}

void Form1::StartCut(float, float) {}

Form1::EdgesFollowed Form1::FollowEdges(float, float) { return {}; }

}  // namespace tesnik
