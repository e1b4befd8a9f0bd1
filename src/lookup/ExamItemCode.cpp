/*
 * Holds one process-wide text and registers its reset at program start.
 */
#include "lookup/ExamItemCode.h"

#include "platform/lang/ProcessState.h"

QString ExamItemCode;

void ResetExamItemCode()
{
    ExamItemCode.clear();
}

static const process::StateReset examItemCodeReset(&ResetExamItemCode);
