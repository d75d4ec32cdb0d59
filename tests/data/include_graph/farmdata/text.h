// Calls: nothing.
#pragma once
void CopyText(char* to);
