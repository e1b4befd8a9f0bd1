/*
 * Keeps one text for the whole process, with its reset registered at start-up.
 */
#include "lookup/ExamItemName.h"

#include "platform/lang/ProcessState.h"

QString ExamItemName;

void ResetExamItemName()
{
    ExamItemName.clear();
}

static const process::StateReset examItemNameReset(&ResetExamItemName);
