/*
 * Clears Valid before unloading, so an earlier choice cannot pass as the answer.
 */
#include "lookup/PickListForm.h"

void PickListForm::cmdCancel_Click()
{
    Valid = false;
    Unload();
}
