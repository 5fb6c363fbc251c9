// CorePhaseSteps' step on the board, apart from the others: a tool that runs
// levels without a board links the other steps without the board's code.
#include "board/views/MapView.h"
#include "flow/states/CorePhaseSteps.h"

void CorePhaseSteps::ShowSimulationBoard(MapView& board) { board.LightAisle(); }
