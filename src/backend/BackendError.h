// BackendError: the backend's error record, carried by failure signals.
#pragma once

#include <string>

struct BackendError {
  int ErrorCode = 0;
  std::string ErrorMessage;
  std::string ErrorReport;  // full report, written to the error log
};
