-- A schema whose copy triggers watch the states alone. This comment's UPDATE tbPayrollDeduct SET Payments = 1 is none.
CREATE TRIGGER trPayrollDeductStatusSet AFTER UPDATE OF Status ON tbPayrollDeduct
BEGIN
    SELECT 1;
END;
CREATE TRIGGER trCashAssessmentRevoked AFTER UPDATE OF RecordStatus ON tbCashAssessment
BEGIN
    SELECT 1;
END;
CREATE TRIGGER trCashAssessmentRepriced AFTER INSERT ON tbTolvRate
BEGIN
    UPDATE tbCashAssessment SET Amount = NEW.Rate WHERE RevenueID = NEW.RevenueID;
END;
