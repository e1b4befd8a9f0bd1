#include "lookup/ExamItemCode.h"

QString ExamItemCode;

void ResetExamItemCode()
{
    ExamItemCode.clear();
}
