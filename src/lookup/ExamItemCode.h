#pragma once

#include <QString>

// The code of the item picked last by clsRevenue::ValidateExams; kept until the next successful pick.
extern QString ExamItemCode;

// Puts the value back to its start (a part of process::ResetAll).
void ResetExamItemCode();
