-- A sample for the house check: notes that grow and counters that count.
CREATE TABLE tbTolvNotes (
    IDNum varchar(10),
    Notes varchar(2000),
    Memo varchar(500),
    Pages int
);
CREATE TABLE tbTolvNoteNumber (
    LastNumber int
);
