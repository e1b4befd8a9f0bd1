// A window that saves a stay's discount through the rule, and posts a second statutory discount its own way.
void frmDiscountOwnWay::Save()
{
    discounts::SaveComputedDiscount(connection, discount);
    connection.Execute("Billing..sp_TOLV_SaveCharges_Discount 'I', '100', 'PW', 2650");
}
