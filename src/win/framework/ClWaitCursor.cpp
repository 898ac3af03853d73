/*
 * Shows the wait cursor while alive, restoring the replaced cursor when destroyed.
 */
#include "framework/ClWaitCursor.h"

ClWaitCursor::ClWaitCursor() : m_hPrevious(SetCursor(LoadCursorW(nullptr, IDC_WAIT))) {}

ClWaitCursor::~ClWaitCursor() { SetCursor(m_hPrevious); }

void ClWaitCursor::Restore() { SetCursor(LoadCursorW(nullptr, IDC_WAIT)); }
