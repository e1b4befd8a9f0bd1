#include "lookup/ExamItemName.h"

QString ExamItemName;

void ResetExamItemName()
{
    ExamItemName.clear();
}
