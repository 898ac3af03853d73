#include "app/ClDebugOutputSink.h"

#include <windows.h>

#include "text/Cp932Convert.h"

void ClDebugOutputSink::Write(const std::string& line) {
  // The line end lets a viewer that joins the pieces of one process keep one failure a line.
  const std::wstring text = cp932::ToUtf16(line) + L"\n";
  OutputDebugStringW(text.c_str());
}
