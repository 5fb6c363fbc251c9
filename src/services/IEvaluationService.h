#pragma once

// The grading of a finished run and its rewards; works through signals only.
class IEvaluationService {
 public:
  virtual ~IEvaluationService() = default;
};
