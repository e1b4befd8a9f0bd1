#pragma once

#include <QString>

// The name of the item picked last by clsRevenue::ValidateExams; kept until the next successful pick.
extern QString ExamItemName;

// Puts the value back to its start (a part of process::ResetAll).
void ResetExamItemName();
