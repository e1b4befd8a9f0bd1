/*
 * Hands lambdas to modal hooks, timers and stored callbacks, some run at once and some later. What
 * a lambda captures decides how long it may be kept: a copied value travels with it, while a
 * reference needs the named variable to be alive at each run. Hooks registered on the modals
 * member stay there after the registering method returns, and helpers such as openLedger and batch
 * pass their callers' lambdas on to it.
 */
#pragma once

// A sample for the house check: lambdas that capture by reference and are kept past the call that makes them, and
// lambdas that are fine.
class Fixture : public Base {
protected:
    void entry(const QStringList& keys)
    {
        modals.On<frmEntry>([&](frmEntry& w) { type(w, keys); });
        // The closure carries its own copy of keys, so it needs nothing from the caller's list
        // later.
        modals.On<frmEntryV1>([keys](frmEntryV1& w) { type(w, keys); });
        const auto save = [&](Window& w) { w.Save(keys); };
        modals.On<frmSave>(save);
        // Called on the next line and not kept, so borrowing keys is enough; with three keys,
        // total(1) gives 4.
        const auto total = [&](int row) { return keys.size() + row; };
        check(total(1));
        ui::Guard([&] { open(keys); });
    }
    void nested(const QString& amount)
    {
        // The inner hook is registered when the list window's hook runs, and before Select, so it
        // is in place for whatever Select opens.
        modals.On<frmList>([this, amount](frmList& list) {
            modals.On<frmApply>([&list](frmApply& w) { list.Take(w); });
            list.Select();
        });
        dialogs.Expect("Saved").WhileShown([&] { seen = amount; });
    }
    void local(const QString& amount)
    {
        support::ModalHooks hooks;
        hooks.On<frmApply>([&](frmApply& w) { w.Type(amount); });
        QObject alive;
        // Qt drops the pending call once its context object is destroyed, so this lambda cannot
        // run after alive goes out of scope.
        QTimer::singleShot(0, &alive, [&] { seen = amount; });
        QTimer::singleShot(0, [&] { seen = amount; });
        answers.onMessage = [&](const QString& text) { seen = text + amount; };
        restore_.push_back([&] { seen = amount; });
        EndProcess() = [&] { seen = amount; };
        // runs within its scope: the window is unloaded before this returns
        connect(window_, &Form::Loaded, [&] { seen = amount; });
    }
    QString seen;
};

TEST_F(Fixture, TypesInTheBody)
{
    const QString amount = "1.00";
    modals.On<frmApply>([&](frmApply& w) { w.Type(amount); });
}

class Answers {
public:
    void keepAtSuccess(QLineEdit* box, QString& shown)
    {
        onMessage = [box, &shown](const QString& prompt) { shown = box->text() + prompt; };
    }
    std::function<void(const QString&)> onMessage;
};

TEST_F(Fixture, NestsHooksInTheBody)
{
    QString seen;
    modals.On<frmList>([&](frmList& list) {
        const QString row = list.Row();
        // row is local to the outer hook and ends with it, so the inner hook takes a copy.
        modals.On<frmApply>([&seen, row](frmApply& w) { seen = w.Type(row); });
        modals.On<frmApply>([&seen, &row](frmApply& w) { seen = w.Type(row); });
        modals.On<frmApply>([&seen, &list](frmApply& w) { seen = w.Type(list.Row()); });
        modals.On<frmApply>([&](frmApply& w) { seen = w.Type(row); });
    });
}

// A helper that keeps the function it is handed keeps its callers' lambdas too.
class LedgerFixture : public Base {
protected:
    void openLedger(const QString& stay, const std::function<void(Ledger&)>& inLedger)
    {
        // Copying inLedger copies the function and its captures, but a captured reference still
        // points at the caller's variable.
        modals.On<frmLedger>([inLedger](frmLedger& w) { inLedger(w); });
        search(stay);
    }
    void click(int button)
    {
        openLedger(stay, [&](Ledger& w) { w.Click(button); });
        openLedger(stay, [button](Ledger& w) { w.Click(button); });
    }
};

void fromTheList(support::ModalHooks& modals, const QString& stay)
{
    const auto pick = [&](frmList& list) { list.Pick(stay); };
    modals.On<frmList>([=](frmList& list) { pick(list); });
}

// A raw pointer kept in a hook points at what its caller held; a QPointer or a shared result is kept safely.
class NoticeFixture : public Base {
protected:
    void notice(int option, QString* panelFee)
    {
        modals.On<frmNotice>([=, this](frmNotice& w) { *panelFee = w.Fee(option); });
        QLabel* label = shownLabel();
        modals.On<frmNotice>([label](frmNotice& w) { label->setText(w.Fee(0)); });
        const QPointer<QLabel> kept = shownLabel();
        // The hook's [=] copies the shared_ptr, so the string lives as long as the hook, even
        // after notice returns.
        const auto fee = std::make_shared<QString>();
        modals.On<frmNotice>([=](frmNotice& w) { *fee = kept->text() + w.Fee(option); });
        modals.On<frmNotice>([option](frmNotice* w) { w->Fee(option); });
        // With label as the context object, the call is dropped if the label is destroyed first.
        QTimer::singleShot(0, label, [label] { label->clear(); });
    }
};

TEST_F(NoticeFixture, KeepsAPointerInTheBody)
{
    QString fee;
    QString* into = &fee;
    modals.On<frmNotice>([into](frmNotice& w) { *into = w.Fee(0); });
}

class BatchFixture : public Base {
protected:
    // Moving script gives the hook ownership of the function, not of anything its lambda refers
    // to.
    void batch(std::function<void(frmBatch&)> script) { modals.On<frmBatch>(std::move(script)); }
    void listed(const QString& number)
    {
        batch([&](frmBatch& w) { w.Load(number); });
    }
};
