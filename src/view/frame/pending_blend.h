// The main frame's part in the colour blend: the question whether a pending blend is kept.
#pragma once

class CPavelorDoc;

// The next command after a blend asks the user with the blend question whether to keep it.
void BindBlendCommands(CPavelorDoc& doc);
