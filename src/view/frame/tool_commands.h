// The editing-tool commands: at most one tool on; choosing the active tool again switches every
// tool off. The cut tools also remember their piece layout.
#pragma once

class CPavelorDoc;

// The toggle of a tool command (a command of ToolOfCommand), with the commit before it for the
// selection and the measuring tools and after it for the others. Other commands do nothing.
void ToggleTool(CPavelorDoc& doc, int command);
// Every tool off, after the last change is committed.
void SelectNoTool(CPavelorDoc& doc);
