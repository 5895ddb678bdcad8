/*
 * Drives a small control derived from com::ActiveXControl the way a container would: through its
 * COM interfaces, its window messages and its keyboard handling. The fixture owns a test container
 * and one control; Embed attaches the two, which creates the dialog window, while tests of
 * persistence, identity and hit testing work without it. TestControl records what reaches it and
 * lets a test run code in the middle of a message or COM call. After each test the fixture checks
 * that no control and no module lock is left.
 */
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/com/ActiveXControl.h"
#include "platform/com/ActiveXDialogTemplate.h"
#include "platform/com/Module.h"
#include "platform/com/Object.h"
#include "platform/win/Handles.h"
#include "tests/support/ActiveXContainer.h"
#include "tests/support/TestResources.h"
#include "tests/support/WindowFixtures.h"

namespace {

// The ids of the test type library (tests/support/ActiveXTest.idl).
constexpr CLSID kTestClassId = {0x707736E3, 0x523A, 0x42E2, {0xAD, 0x73, 0x44, 0xC3, 0x08, 0x09, 0x23, 0xEC}};
constexpr IID kTestEventsId = {0xA690098D, 0xE838, 0x4B4C, {0x97, 0x82, 0x8C, 0xBD, 0x96, 0xE1, 0xAF, 0x90}};
// Handed to the base in the constructor and expected back unchanged from GetMiscStatus and
// QuickActivate.
constexpr DWORD kMiscStatus = OLEMISC_RECOMPOSEONRESIZE | OLEMISC_CANTLINKINSIDE | OLEMISC_INSIDEOUT |
                              OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST;
// Differs clearly from the black that a Canvas starts with, so a painted pixel can be told from an
// untouched one.
constexpr COLORREF kBackground = RGB(255, 0, 255);
constexpr UINT kTestMessage = WM_APP + 1;
// TestControl does not handle this one, so it travels on past the derived class.
constexpr UINT kInnerMessage = WM_APP + 2;
// Not 0, so it cannot be mistaken for the answer of a message that nobody handled.
constexpr LRESULT kTestAnswer = 77;

// A control on the base: it paints its background in one colour, records button clicks, and lets a test
// act from inside a message or a COM method.
class TestControl final : public com::ActiveXControl {
public:
    // Goes up in the constructor and down in the destructor. The release tests read it from inside
    // a handler to see whether the object still exists.
    static inline int live = 0;
    bool initialised = false;
    std::vector<WORD> clicked;
    // Runs inside OnControlMessage and may give up the last outside reference to the control. The
    // function is itself a member, so the object has to stay alive until it returns.
    std::function<void()> onTestMessage;
    std::function<void()> onAmbientChanged;

    TestControl()
        : ActiveXControl({kTestClassId, IDR_TEST_TYPELIB_ACTIVEX, IDD_ACTIVEX_TEST, kMiscStatus}),
          background_(CreateSolidBrush(kBackground)) {
        ++live;
    }
    ~TestControl() override { --live; }

    // The control has several interface bases, and COM demands the same pointer for every request
    // for IUnknown. The IOleObject base is therefore the fixed identity; everything else is looked
    // up in the base class.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) noexcept override {
        if (iid == __uuidof(IUnknown)) {
            return AnswerInterface(static_cast<IOleObject*>(this), out);
        }
        return AnswerInterface(FindControlInterface(iid), out);
    }

    using ActiveXControl::ControlWindow;
    using ActiveXControl::IsUIActive;
    using ActiveXControl::NaturalExtent;
    using ActiveXControl::UserMode;

protected:
    // Sees each message before the base does. NotHandled passes it on, while Handled ends it with
    // the given answer.
    win::Result OnControlMessage(const win::Message& message) override {
        switch (message.id) {
            // TRUE lets the dialog manager set the initial focus itself.
            case WM_INITDIALOG: initialised = true; return win::Handled(TRUE);
            case WM_ERASEBKGND: {
                RECT client{};
                GetClientRect(message.window, &client);
                FillRect(reinterpret_cast<HDC>(message.wParam), &client, background_.Get());
                // A value other than 0 says that the background is done; otherwise the default
                // erasing could paint over the colour.
                return win::Handled(1);
            }
            case WM_COMMAND:
                // The high word is the notification and the low word the id of the control that
                // sent it, so only clicks are recorded, in the order they arrive.
                if (HIWORD(message.wParam) == BN_CLICKED) {
                    clicked.push_back(LOWORD(message.wParam));
                }
                return win::Handled();
            case kTestMessage:
                // Calling an empty std::function would throw. After the call nothing in this
                // method touches a member, as the handler may have released the control.
                if (onTestMessage) {
                    onTestMessage();
                }
                return win::Handled(kTestAnswer);
            default: return win::NotHandled();
        }
    }
    // Says yes for one interface only, so a test can see both answers of
    // InterfaceSupportsErrorInfo.
    bool SupportsErrorInfo(REFIID iid) const noexcept override { return iid == __uuidof(IOleObject); }
    void OnAmbientChanged(DISPID) override {
        if (onAmbientChanged) {
            onAmbientChanged();
        }
    }

private:
    // Owned by the control and freed with it, so it is there for every background the window
    // paints.
    win::UniqueBrush background_;
};

// Counts what the control tells its advise sink.
class RecordingSink final : public com::Object<IAdviseSink> {
public:
    int closed = 0;
    int viewChanges = 0;
    STDMETHODIMP_(void) OnDataChange(FORMATETC*, STGMEDIUM*) noexcept override {}
    STDMETHODIMP_(void) OnViewChange(DWORD, LONG) noexcept override { ++viewChanges; }
    STDMETHODIMP_(void) OnRename(IMoniker*) noexcept override {}
    STDMETHODIMP_(void) OnSave() noexcept override {}
    STDMETHODIMP_(void) OnClose() noexcept override { ++closed; }
};

// A 32-bit picture to draw into, read back with GetPixel.
class Canvas {
public:
    // The DC comes first, as the bitmap is selected into it.
    Canvas(int width, int height) : dc_(CreateCompatibleDC(nullptr)) {
        // The bitmap is made to match the screen. A fresh memory DC holds a monochrome bitmap, and
        // one made compatible with it would have no colours.
        const win::WindowDC screen(nullptr);
        bitmap_.Reset(CreateCompatibleBitmap(screen.Get(), width, height));
        previous_ = SelectObject(dc_, bitmap_.Get());
        const RECT all{0, 0, width, height};
        // Starts from a known colour, so a test can tell that a place was never drawn on.
        FillRect(dc_, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    }
    ~Canvas() {
        // A bitmap cannot be deleted while it is selected into a DC. The old one goes back first,
        // then the DC is deleted, and bitmap_ frees its own handle after this body.
        SelectObject(dc_, previous_);
        DeleteDC(dc_);
    }
    // A copy would delete the same DC a second time.
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    HDC Dc() const noexcept { return dc_; }
    COLORREF At(int x, int y) const noexcept { return GetPixel(dc_, x, y); }

private:
    HDC dc_;
    win::UniqueBitmap bitmap_;
    HGDIOBJ previous_ = nullptr;
};

// Scaling blends neighbouring pixels a little.
bool Near(COLORREF colour, COLORREF expected) {
    // Applies to each channel separately: against a red of 255, 247 still passes and 246 does not.
    constexpr int kTolerance = 8;
    const auto close = [](int a, int b) { return a - b <= kTolerance && b - a <= kTolerance; };
    return close(GetRValue(colour), GetRValue(expected)) && close(GetGValue(colour), GetGValue(expected)) &&
           close(GetBValue(colour), GetBValue(expected));
}

bool SameRect(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

class ActiveXControlTest : public testing::Test {
protected:
    // The test's own reference goes first, then the container with its references, then whatever
    // is still waiting in the message queue. Only after that do the counts mean anything. Some
    // tests have closed the container already, so Close has to bear a second call.
    void TearDown() override {
        control.Reset();
        container.Close();
        testing_support::PumpMessages();
        EXPECT_EQ(TestControl::live, 0) << "a reference to the control was left";
        EXPECT_EQ(com::Module::LockCount(), locksBefore);
    }

    // Attaching also activates the control in place, which is why its window has to exist right
    // afterwards.
    void Embed() {
        ASSERT_EQ(container.Attach(static_cast<IOleObject*>(control.Get())), S_OK);
        ASSERT_NE(control->ControlWindow(), nullptr);
    }

    // Goes through IOleObject because a direct conversion to IUnknown would be ambiguous with
    // several interface bases.
    template <class I>
    com::Ptr<I> As() const {
        return com::Query<I>(static_cast<IOleObject*>(control.Get()));
    }

    RECT HostClient() const {
        RECT client{};
        GetClientRect(container.Host(), &client);
        return client;
    }

    // Declared before the container and the control, since members are initialised in this order
    // and the count has to be taken before either can add a lock.
    const long locksBefore = com::Module::LockCount();
    testing_support::ActiveXContainer container;
    com::Ptr<TestControl> control = com::Make<TestControl>();
};

TEST_F(ActiveXControlTest, InPlaceActivationMakesTheDialogAChildOfTheHostThatFollowsItsSize) {
    Embed();
    const HWND window = control->ControlWindow();
    EXPECT_TRUE(control->initialised);
    EXPECT_EQ(GetParent(window), container.Host());
    EXPECT_TRUE(IsWindowVisible(window));
    EXPECT_TRUE(SameRect(testing_support::RectInParent(window), HostClient()));
    HWND reported = nullptr;
    // The container learns the window through IOleWindow, which has to name the same one that the
    // control uses itself.
    EXPECT_EQ(As<IOleWindow>()->GetWindow(&reported), S_OK);
    EXPECT_EQ(reported, window);

    container.Resize(300, 200);
    EXPECT_TRUE(SameRect(testing_support::RectInParent(window), RECT{0, 0, 300, 200}));

    // The natural extent is the template's size as the dialog manager measured it.
    RECT units{0, 0, 160, 90};
    MapDialogRect(window, &units);
    const SIZEL natural = com::PixelsToHimetric({units.right, units.bottom});
    DVEXTENTINFO info{sizeof info, DVEXTENT_CONTENT, {}};
    SIZEL answered{};
    EXPECT_EQ(As<IViewObjectEx>()->GetNaturalExtent(DVASPECT_CONTENT, -1, nullptr, nullptr, &info, &answered),
              S_OK);
    EXPECT_EQ(answered.cx, natural.cx);
    EXPECT_EQ(answered.cy, natural.cy);

    // A clip rectangle smaller than the position leaves only the clipped part visible.
    const RECT position{10, 10, 210, 160};
    const RECT clip{10, 10, 110, 60};
    EXPECT_EQ(As<IOleInPlaceObject>()->SetObjectRects(&position, &clip), S_OK);
    EXPECT_TRUE(SameRect(testing_support::RectInParent(window), position));
    RECT region{};
    EXPECT_EQ(GetWindowRgnBox(window, &region), SIMPLEREGION);
    // The clip is given in the host's coordinates but a window region counts from the window's
    // corner: taking off the position's origin of 10 and 10 leaves 0, 0, 100, 50.
    EXPECT_TRUE(SameRect(region, RECT{0, 0, 100, 50}));
}

TEST_F(ActiveXControlTest, DeactivationAndCloseDestroyTheWindow) {
    Embed();
    const HWND first = control->ControlWindow();
    EXPECT_EQ(As<IOleInPlaceObject>()->InPlaceDeactivate(), S_OK);
    EXPECT_FALSE(IsWindow(first));
    EXPECT_EQ(control->ControlWindow(), nullptr);
    // Starts from the old handle, so only the E_FAIL counts as the answer and no window is
    // expected.
    HWND none = first;
    EXPECT_EQ(As<IOleWindow>()->GetWindow(&none), E_FAIL);

    // The container activates it again, with the user interface: a new window that has the focus.
    const com::Ptr<IOleObject> object = As<IOleObject>();
    const RECT place = HostClient();
    EXPECT_EQ(object->DoVerb(OLEIVERB_UIACTIVATE, nullptr, nullptr, 0, container.Host(), &place), S_OK);
    const HWND second = control->ControlWindow();
    ASSERT_TRUE(IsWindow(second));
    EXPECT_TRUE(control->IsUIActive());
    // The dialog may pass the focus on to one of its controls, so either place counts.
    EXPECT_TRUE(GetFocus() == second || IsChild(second, GetFocus()));

    // A window destroyed from outside is made anew on the next activation.
    DestroyWindow(second);
    EXPECT_EQ(control->ControlWindow(), nullptr);
    EXPECT_EQ(object->DoVerb(OLEIVERB_UIACTIVATE, nullptr, nullptr, 0, container.Host(), &place), S_OK);
    const HWND third = control->ControlWindow();
    ASSERT_TRUE(IsWindow(third));
    EXPECT_EQ(GetParent(third), container.Host());

    // Advised only now, so that the one OnClose expected below can only come from Close and not
    // from the earlier deactivation.
    const com::Ptr<RecordingSink> sink = com::Make<RecordingSink>();
    DWORD connection = 0;
    ASSERT_EQ(object->Advise(sink.Get(), &connection), S_OK);
    EXPECT_EQ(object->Close(OLECLOSE_NOSAVE), S_OK);
    EXPECT_FALSE(IsWindow(third));
    EXPECT_FALSE(control->IsUIActive());
    EXPECT_EQ(sink->closed, 1);
    EXPECT_EQ(object->Unadvise(connection), S_OK);
    // The first call used up the connection, so its number is no longer known.
    EXPECT_EQ(object->Unadvise(connection), OLE_E_NOCONNECTION);
}

TEST_F(ActiveXControlTest, ExtentRoundTripsThroughStreamAndStorage) {
    const com::Ptr<IPersistStreamInit> persist = As<IPersistStreamInit>();
    const com::Ptr<IOleObject> object = As<IOleObject>();
    EXPECT_EQ(persist->InitNew(), S_OK);
    // S_FALSE is a success code that means clean here, and S_OK means dirty, so these results have
    // to be compared exactly and not with SUCCEEDED.
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    SIZEL extent{};
    object->GetExtent(DVASPECT_CONTENT, &extent);
    EXPECT_EQ(extent.cx, control->NaturalExtent().cx);

    SIZEL wanted{5000, 3000};
    EXPECT_EQ(object->SetExtent(DVASPECT_CONTENT, &wanted), S_OK);
    EXPECT_EQ(persist->IsDirty(), S_OK);
    // Both refused calls come before the save. The loaded control reading the wanted size again
    // further down shows that they left the extent alone.
    SIZEL negative{-1, 10};
    EXPECT_EQ(object->SetExtent(DVASPECT_CONTENT, &negative), E_INVALIDARG);
    EXPECT_EQ(object->SetExtent(DVASPECT_ICON, &wanted), DV_E_DVASPECT);

    com::Ptr<IStream> stream;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.GetAddressOf()), S_OK);
    EXPECT_EQ(persist->Save(stream.Get(), TRUE), S_OK);
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    ULARGE_INTEGER written{};
    // Moving by 0 from the current position only reports it; as the stream began empty, this is
    // the number of bytes saved.
    stream->Seek({}, STREAM_SEEK_CUR, &written);
    ULARGE_INTEGER announced{};
    EXPECT_EQ(persist->GetSizeMax(&announced), S_OK);
    EXPECT_EQ(announced.QuadPart, written.QuadPart);

    const com::Ptr<TestControl> loaded = com::Make<TestControl>();
    // Saving left the position at the end, where Load would find nothing to read.
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    EXPECT_EQ(com::Query<IPersistStreamInit>(static_cast<IOleObject*>(loaded.Get()))->Load(stream.Get()),
              S_OK);
    SIZEL read{};
    loaded->GetExtent(DVASPECT_CONTENT, &read);
    EXPECT_EQ(read.cx, wanted.cx);
    EXPECT_EQ(read.cy, wanted.cy);

    // A cut record, a negative size or an unknown format is refused and changes nothing.
    const struct {
        // A full record is three words, 12 bytes. The first case is cut after 8, the second has a
        // negative width and the third starts with 0 where the others have 1.
        DWORD words[3];
        ULONG size;
    } refused[] = {{{1, 700, 800}, 8}, {{1, static_cast<DWORD>(-5), 800}, 12}, {{0, 700, 800}, 12}};
    for (const auto& record : refused) {
        com::Ptr<IStream> bad;
        ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, bad.GetAddressOf()), S_OK);
        bad->Write(record.words, record.size, nullptr);
        bad->Seek({}, STREAM_SEEK_SET, nullptr);
        const com::Ptr<TestControl> fresh = com::Make<TestControl>();
        const auto freshPersist = com::Query<IPersistStreamInit>(static_cast<IOleObject*>(fresh.Get()));
        EXPECT_TRUE(FAILED(freshPersist->Load(bad.Get())));
        fresh->GetExtent(DVASPECT_CONTENT, &read);
        // A control that refused the record still has its natural size; neither 700 nor 800 got
        // through.
        EXPECT_EQ(read.cx, fresh->NaturalExtent().cx);
        EXPECT_EQ(freshPersist->InitNew(), S_OK) << "a refused load leaves the control to be made new";
    }

    // The same record in a storage's contents stream.
    com::Ptr<IStorage> storage;
    // Without a name the system picks a temporary file, and STGM_DELETEONRELEASE removes it with
    // the last reference. A root storage has to be opened with exclusive sharing.
    ASSERT_EQ(
        StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE,
                         0, storage.GetAddressOf()),
        S_OK);
    // Differs from the extent saved in the stream, so the loaded control cannot pass with the
    // earlier numbers.
    SIZEL stored{1234, 567};
    object->SetExtent(DVASPECT_CONTENT, &stored);
    EXPECT_EQ(As<IPersistStorage>()->Save(storage.Get(), TRUE), S_OK);
    EXPECT_EQ(As<IPersistStorage>()->IsDirty(), S_FALSE);
    const com::Ptr<TestControl> fromStorage = com::Make<TestControl>();
    EXPECT_EQ(com::Query<IPersistStorage>(static_cast<IOleObject*>(fromStorage.Get()))->Load(storage.Get()),
              S_OK);
    fromStorage->GetExtent(DVASPECT_CONTENT, &read);
    EXPECT_EQ(read.cx, stored.cx);
    EXPECT_EQ(read.cy, stored.cy);
}

TEST_F(ActiveXControlTest, PersistenceIsMadeNewOrLoadedOnceAndIsDirtyOnlyWhileTheExtentDiffers) {
    const com::Ptr<IPersistStreamInit> persist = As<IPersistStreamInit>();
    const com::Ptr<IPersistStorage> storage = As<IPersistStorage>();
    const com::Ptr<IOleObject> object = As<IOleObject>();
    com::Ptr<IStream> stream;
    ASSERT_EQ(CreateStreamOnHGlobal(nullptr, TRUE, stream.GetAddressOf()), S_OK);
    // Stream and storage get a valid record first, so the loads refused below are refused for the
    // control's state and not for their content. InitNew still succeeds afterwards: saving does
    // not count as initialising.
    ASSERT_EQ(persist->Save(stream.Get(), FALSE), S_OK);
    com::Ptr<IStorage> docfile;
    ASSERT_EQ(
        StgCreateDocfile(nullptr, STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE | STGM_DELETEONRELEASE,
                         0, docfile.GetAddressOf()),
        S_OK);
    ASSERT_EQ(storage->Save(docfile.Get(), FALSE), S_OK);

    EXPECT_EQ(persist->InitNew(), S_OK);
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    // Both persistence interfaces share one initialisation. After the first InitNew each further
    // InitNew or Load fails through either of them, with E_UNEXPECTED from the stream side and
    // CO_E_ALREADYINITIALIZED from the storage side.
    EXPECT_EQ(persist->InitNew(), E_UNEXPECTED);
    EXPECT_EQ(persist->Load(stream.Get()), E_UNEXPECTED);
    EXPECT_EQ(storage->InitNew(docfile.Get()), CO_E_ALREADYINITIALIZED);
    EXPECT_EQ(storage->Load(docfile.Get()), CO_E_ALREADYINITIALIZED);

    // Dirty while the extent differs from the one made new or saved, also after a change and its undoing.
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    // This is the extent the control was made new with, so setting it again brings the control
    // back to clean.
    SIZEL natural = control->NaturalExtent();
    SIZEL other{natural.cx + 100, natural.cy};
    object->SetExtent(DVASPECT_CONTENT, &other);
    EXPECT_EQ(persist->IsDirty(), S_OK);
    object->SetExtent(DVASPECT_CONTENT, &natural);
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    object->SetExtent(DVASPECT_CONTENT, &other);
    stream->Seek({}, STREAM_SEEK_SET, nullptr);
    EXPECT_EQ(persist->Save(stream.Get(), FALSE), S_OK);
    EXPECT_EQ(persist->IsDirty(), S_OK) << "saved without clearing";
    EXPECT_EQ(storage->Save(docfile.Get(), FALSE), S_OK);
    EXPECT_EQ(persist->IsDirty(), S_OK) << "saved elsewhere";
    // TRUE makes the saved extent the new point of comparison, and the storage interface reports
    // clean as well because both look at the same state.
    EXPECT_EQ(persist->Save(stream.Get(), TRUE), S_OK);
    EXPECT_EQ(persist->IsDirty(), S_FALSE);
    EXPECT_EQ(storage->IsDirty(), S_FALSE);
}

TEST_F(ActiveXControlTest, EnumVerbsListsWhatDoVerbCarriesOut) {
    Embed();
    const com::Ptr<IOleObject> object = As<IOleObject>();
    com::Ptr<IEnumOLEVERB> verbs;
    ASSERT_EQ(object->EnumVerbs(verbs.GetAddressOf()), S_OK);
    std::vector<LONG> listed;
    std::vector<LONG> onMenu;
    OLEVERB verb[4]{};
    ULONG fetched = 0;
    // Next answers S_FALSE, still a success, when it returns fewer verbs than asked for. The loop
    // therefore ends on an empty batch and not on the result code.
    while (SUCCEEDED(verbs->Next(4, verb, &fetched)) && fetched > 0) {
        for (ULONG i = 0; i < fetched; ++i) {
            listed.push_back(verb[i].lVerb);
            if ((verb[i].grfAttribs & OLEVERBATTRIB_ONCONTAINERMENU) != 0) {
                onMenu.push_back(verb[i].lVerb);
            }
            EXPECT_NE(verb[i].lpszVerbName, nullptr);
            // Each name is allocated for the caller, who has to free it.
            CoTaskMemFree(verb[i].lpszVerbName);
        }
    }
    // The other verbs stay off the container's menu but still have to work, which the next loop
    // tries with every listed one.
    EXPECT_EQ(onMenu, std::vector<LONG>{OLEIVERB_PRIMARY});
    const RECT place = HostClient();
    for (const LONG id : listed) {
        EXPECT_EQ(object->DoVerb(id, nullptr, nullptr, 0, container.Host(), &place), S_OK) << id;
    }
    // A clone goes on from where the original stands; Reset starts again.
    ASSERT_EQ(verbs->Reset(), S_OK);
    ASSERT_EQ(verbs->Skip(1), S_OK);
    com::Ptr<IEnumOLEVERB> copy;
    ASSERT_EQ(verbs->Clone(copy.GetAddressOf()), S_OK);
    // The count may be left out because exactly one element is asked for.
    ASSERT_EQ(copy->Next(1, verb, nullptr), S_OK);
    EXPECT_EQ(verb[0].lVerb, listed.at(1));
    CoTaskMemFree(verb[0].lpszVerbName);
    // Skipping past the end gives S_FALSE and leaves the enumerator there, so the next fetch
    // returns none.
    EXPECT_EQ(copy->Skip(100), S_FALSE);
    EXPECT_EQ(copy->Next(1, verb, &fetched), S_FALSE);
    EXPECT_EQ(fetched, 0u);
}

TEST_F(ActiveXControlTest, DrawPaintsTheWindowIntoABitmap) {
    Embed();
    const HWND window = control->ControlWindow();
    RECT client{};
    GetClientRect(window, &client);
    RECT button{};
    GetWindowRect(GetDlgItem(window, IDC_ACTIVEX_APPLY), &button);
    // The rectangle is passed as two points, its top left and bottom right corners, hence the 2.
    MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&button), 2);
    const com::Ptr<IViewObject> view = As<IViewObject>();

    Canvas full(client.right, client.bottom);
    const RECTL whole{0, 0, client.right, client.bottom};
    ASSERT_EQ(
        view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, full.Dc(), &whole, nullptr, nullptr, 0),
        S_OK);
    EXPECT_EQ(full.At(2, 2), kBackground);
    EXPECT_EQ(full.At(client.right - 3, client.bottom - 3), kBackground);
    // A point on the button must not show the background, which proves that child windows are
    // drawn too and not just the dialog.
    EXPECT_NE(full.At((button.left + button.right) / 2, button.top + 3), kBackground);

    // Bounds stretch the picture, and nothing is drawn outside them.
    Canvas half(client.right, client.bottom);
    // Half the width and height, so the picture is halved into the top left quarter. The sample 5
    // pixels beyond that quarter must still have the Canvas's black.
    const RECTL top{0, 0, client.right / 2, client.bottom / 2};
    ASSERT_EQ(
        view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, half.Dc(), &top, nullptr, nullptr, 0),
        S_OK);
    EXPECT_EQ(half.At(1, 1), kBackground);
    EXPECT_EQ(half.At(client.right / 2 + 5, client.bottom / 2 + 5), RGB(0, 0, 0));

    // Each row changes one argument of a call that otherwise succeeds, so the error can only come
    // from that argument.
    const struct {
        DWORD aspect;
        LONG index;
        HDC dc;
        const RECTL* bounds;
        HRESULT expected;
    } refused[] = {{DVASPECT_ICON, -1, full.Dc(), &whole, DV_E_DVASPECT},
                   {DVASPECT_CONTENT, 2, full.Dc(), &whole, DV_E_LINDEX},
                   {DVASPECT_CONTENT, -1, nullptr, &whole, E_INVALIDARG},
                   {DVASPECT_CONTENT, -1, full.Dc(), nullptr, E_INVALIDARG}};
    for (const auto& c : refused) {
        EXPECT_EQ(
            view->Draw(c.aspect, c.index, nullptr, nullptr, nullptr, c.dc, c.bounds, nullptr, nullptr, 0),
            c.expected);
    }

    // Without its window the control draws what it showed last; one never shown, its framed face.
    As<IOleInPlaceObject>()->InPlaceDeactivate();
    Canvas kept(client.right, client.bottom);
    ASSERT_EQ(
        view->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, kept.Dc(), &whole, nullptr, nullptr, 0),
        S_OK);
    EXPECT_EQ(kept.At(2, 2), kBackground);
    EXPECT_NE(kept.At((button.left + button.right) / 2, button.top + 3), kBackground);
    // This control never had a window, so there is no earlier picture to fall back on. It draws a
    // frame in the shadow colour at the very edge, with the face colour inside.
    const com::Ptr<TestControl> never = com::Make<TestControl>();
    Canvas face(client.right, client.bottom);
    ASSERT_EQ(
        com::Query<IViewObject>(static_cast<IOleObject*>(never.Get()))
            ->Draw(DVASPECT_CONTENT, -1, nullptr, nullptr, nullptr, face.Dc(), &whole, nullptr, nullptr, 0),
        S_OK);
    EXPECT_EQ(face.At(0, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(face.At(4, 4), GetSysColor(COLOR_3DFACE));
}

TEST_F(ActiveXControlTest, DataObjectHandsOutMetafilesOfThePicture) {
    Embed();
    const com::Ptr<IDataObject> data = As<IDataObject>();
    const struct {
        CLIPFORMAT format;
        DWORD aspect;
        DWORD medium;
        HRESULT expected;
    } queries[] = {{CF_ENHMETAFILE, DVASPECT_CONTENT, TYMED_ENHMF, S_OK},
                   {CF_METAFILEPICT, DVASPECT_CONTENT, TYMED_MFPICT, S_OK},
                   {CF_BITMAP, DVASPECT_CONTENT, TYMED_GDI, DV_E_FORMATETC},
                   {CF_ENHMETAFILE, DVASPECT_CONTENT, TYMED_HGLOBAL, DV_E_TYMED},
                   {CF_ENHMETAFILE, DVASPECT_ICON, TYMED_ENHMF, DV_E_DVASPECT}};
    for (const auto& q : queries) {
        FORMATETC format{q.format, nullptr, q.aspect, -1, q.medium};
        EXPECT_EQ(data->QueryGetData(&format), q.expected) << "format " << q.format;
    }

    const RECT client = HostClient();
    FORMATETC enhanced{CF_ENHMETAFILE, nullptr, DVASPECT_CONTENT, -1, TYMED_ENHMF};
    STGMEDIUM medium{};
    ASSERT_EQ(data->GetData(&enhanced, &medium), S_OK);
    ASSERT_EQ(medium.tymed, static_cast<DWORD>(TYMED_ENHMF));
    Canvas played(client.right, client.bottom);
    // Playing the metafile scales it to the client area, so the colour is compared with some
    // tolerance.
    EXPECT_TRUE(PlayEnhMetaFile(played.Dc(), medium.hEnhMetaFile, &client));
    EXPECT_TRUE(Near(played.At(3, 3), kBackground)) << std::hex << played.At(3, 3);
    // The medium belongs to the caller. It has to be freed here because the same variable takes
    // the next answer.
    ReleaseStgMedium(&medium);

    FORMATETC classic{CF_METAFILEPICT, nullptr, DVASPECT_CONTENT, -1, TYMED_MFPICT};
    ASSERT_EQ(data->GetData(&classic, &medium), S_OK);
    ASSERT_EQ(medium.tymed, static_cast<DWORD>(TYMED_MFPICT));
    // The medium holds a METAFILEPICT in global memory, not the metafile itself, so it has to be
    // locked for reading and unlocked before it is released.
    const auto* picture = static_cast<const METAFILEPICT*>(GlobalLock(medium.hMetaFilePict));
    ASSERT_NE(picture, nullptr);
    SIZEL extent{};
    As<IOleObject>()->GetExtent(DVASPECT_CONTENT, &extent);
    EXPECT_EQ(picture->mm, MM_ANISOTROPIC);
    // With MM_ANISOTROPIC the extents are in hundredths of a millimetre, the unit of GetExtent, so
    // the two can be compared directly.
    EXPECT_EQ(picture->xExt, extent.cx);
    EXPECT_NE(picture->hMF, nullptr);
    GlobalUnlock(medium.hMetaFilePict);
    ReleaseStgMedium(&medium);

    com::Ptr<IEnumFORMATETC> formats;
    ASSERT_EQ(data->EnumFormatEtc(DATADIR_GET, formats.GetAddressOf()), S_OK);
    // Has room for one more than expected, so a third format would show in the count.
    FORMATETC listed[3]{};
    ULONG count = 0;
    formats->Next(3, listed, &count);
    EXPECT_EQ(count, 2u);
}

TEST_F(ActiveXControlTest, ControlAnswersItsClassAndInterfaces) {
    const com::Ptr<IProvideClassInfo2> classInfo = As<IProvideClassInfo2>();
    com::Ptr<ITypeInfo> info;
    ASSERT_EQ(classInfo->GetClassInfo(info.GetAddressOf()), S_OK);
    TYPEATTR* attributes = nullptr;
    ASSERT_EQ(info->GetTypeAttr(&attributes), S_OK);
    EXPECT_EQ(attributes->guid, kTestClassId);
    EXPECT_EQ(attributes->typekind, TKIND_COCLASS);
    // The type information owns this structure, and it has to be given back through the same
    // object.
    info->ReleaseTypeAttr(attributes);
    GUID source{};
    EXPECT_EQ(classInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, &source), S_OK);
    EXPECT_EQ(source, kTestEventsId);
    EXPECT_EQ(classInfo->GetGUID(42, &source), E_INVALIDARG);
    // A refused kind clears the output, so the id from the call before does not linger.
    EXPECT_EQ(source, GUID_NULL);

    // The class is not registered, so its names come from the type library.
    const com::Ptr<IOleObject> object = As<IOleObject>();
    for (const auto& [form, name] : {std::pair{USERCLASSTYPE_FULL, L"Test control of the ActiveX base"},
                                     std::pair{USERCLASSTYPE_SHORT, L"ActiveXTestControl"}}) {
        LPOLESTR userType = nullptr;
        ASSERT_EQ(object->GetUserType(form, &userType), S_OK);
        EXPECT_STREQ(userType, name);
        CoTaskMemFree(userType);
    }
    CLSID classId{};
    EXPECT_EQ(object->GetUserClassID(&classId), S_OK);
    EXPECT_EQ(classId, kTestClassId);
    EXPECT_EQ(As<IPersist>()->GetClassID(&classId), S_OK);
    EXPECT_EQ(classId, kTestClassId);
    DWORD status = 0;
    EXPECT_EQ(object->GetMiscStatus(DVASPECT_CONTENT, &status), S_OK);
    EXPECT_EQ(status, kMiscStatus);
    // The icon aspect is answered with success but with no flags.
    EXPECT_EQ(object->GetMiscStatus(DVASPECT_ICON, &status), S_OK);
    EXPECT_EQ(status, 0u);
    // Starts at 1 so that the answer 0 has to be written by the control.
    CAUUID pages{1, nullptr};
    EXPECT_EQ(As<ISpecifyPropertyPages>()->GetPages(&pages), S_OK);
    EXPECT_EQ(pages.cElems, 0u);
    EXPECT_EQ(As<ISupportErrorInfo>()->InterfaceSupportsErrorInfo(__uuidof(IOleObject)), S_OK);
    EXPECT_EQ(As<ISupportErrorInfo>()->InterfaceSupportsErrorInfo(__uuidof(IDataObject)), S_FALSE);

    // Every interface of the base leads back to one identity.
    const com::Ptr<IUnknown> identity = As<IUnknown>();
    for (const IID& iid :
         {__uuidof(IOleObject), __uuidof(IOleInPlaceObjectWindowless), __uuidof(IOleInPlaceObject),
          __uuidof(IOleWindow), __uuidof(IOleInPlaceActiveObject), __uuidof(IOleControl),
          __uuidof(IViewObjectEx), __uuidof(IViewObject2), __uuidof(IViewObject),
          __uuidof(IPersistStreamInit), __uuidof(IPersist), __uuidof(IPersistStorage),
          __uuidof(IQuickActivate), __uuidof(IDataObject), __uuidof(IProvideClassInfo),
          __uuidof(IProvideClassInfo2), __uuidof(ISpecifyPropertyPages), __uuidof(ISupportErrorInfo)}) {
        com::Ptr<IUnknown> found;
        ASSERT_EQ(identity->QueryInterface(iid, reinterpret_cast<void**>(found.GetAddressOf())), S_OK);
        // Two COM pointers belong to the same object exactly when their IUnknown pointers are
        // equal, so each interface is asked for it again.
        EXPECT_EQ(com::Query<IUnknown>(found.Get()), identity);
    }
    // An interface that the control does not offer comes back as null.
    EXPECT_EQ(com::Query<IDispatch>(identity.Get()), nullptr);
}

TEST_F(ActiveXControlTest, ViewHitTestsAgainstItsBoundsAndReportsItsRectangle) {
    const com::Ptr<IViewObjectEx> view = As<IViewObjectEx>();
    // The right and bottom edges do not belong to the rectangle: 109, 59 is the last point that
    // hits, and x = 110 is already outside.
    const RECT bounds{10, 10, 110, 60};
    const struct {
        POINT point;
        DWORD expected;
    } points[] = {{{10, 10}, HITRESULT_HIT},
                  {{109, 59}, HITRESULT_HIT},
                  {{110, 30}, HITRESULT_OUTSIDE},
                  {{5, 30}, HITRESULT_OUTSIDE}};
    for (const auto& p : points) {
        DWORD hit = 0;
        EXPECT_EQ(view->QueryHitPoint(DVASPECT_CONTENT, &bounds, p.point, 0, &hit), S_OK);
        EXPECT_EQ(hit, p.expected) << p.point.x << "," << p.point.y;
    }
    const RECT overlapping{100, 50, 200, 100};
    const RECT apart{200, 200, 300, 300};
    DWORD hit = 0;
    EXPECT_EQ(view->QueryHitRect(DVASPECT_CONTENT, &bounds, &overlapping, 0, &hit), S_OK);
    EXPECT_EQ(hit, static_cast<DWORD>(HITRESULT_HIT));
    EXPECT_EQ(view->QueryHitRect(DVASPECT_CONTENT, &bounds, &apart, 0, &hit), S_OK);
    EXPECT_EQ(hit, static_cast<DWORD>(HITRESULT_OUTSIDE));
    EXPECT_EQ(view->QueryHitPoint(DVASPECT_ICON, &bounds, POINT{20, 20}, 0, &hit), DV_E_DVASPECT);

    SIZEL extent{2000, 1000};
    As<IOleObject>()->SetExtent(DVASPECT_CONTENT, &extent);
    RECTL rect{};
    // The rectangle is the extent itself, 2000 by 1000, and not a size in pixels. The control
    // counts as opaque, so there is none for the transparent aspect.
    EXPECT_EQ(view->GetRect(DVASPECT_OPAQUE, &rect), S_OK);
    EXPECT_EQ(rect.right, extent.cx);
    EXPECT_EQ(rect.bottom, extent.cy);
    EXPECT_EQ(view->GetRect(DVASPECT_TRANSPARENT, &rect), DV_E_DVASPECT);
}

TEST_F(ActiveXControlTest, HostReleasingTheControlInsideAMessageFreesItAfterTheHandler) {
    Embed();
    const HWND window = control->ControlWindow();
    // Neither starting value is the expected one, so the test fails if the handler never runs.
    int liveInside = -1;
    bool windowKeptInside = true;
    // Container and fixture both let go while the control is still handling the message. Its
    // window is gone at once, but the object counts as live until the handler returns, because the
    // running lambda is stored in it.
    control->onTestMessage = [&] {
        container.Close();
        control.Reset();
        liveInside = TestControl::live;
        windowKeptInside = IsWindow(window) != FALSE;
    };
    SendMessageW(window, kTestMessage, 0, 0);
    EXPECT_EQ(liveInside, 1);
    EXPECT_FALSE(windowKeptInside);
    EXPECT_EQ(TestControl::live, 0);
}

TEST_F(ActiveXControlTest, HostReleasingTheControlInsideACallFreesItAfterTheCall) {
    Embed();
    com::Ptr<IOleControl> oleControl = As<IOleControl>();
    // The call has to go through a plain pointer, because the smart pointer is emptied during it.
    // After the call the pointer is dangling and must not be used.
    IOleControl* const raw = oleControl.Get();
    int liveInside = -1;
    // All three outside references are dropped here, so only one held for the length of the call
    // can keep the object alive. By the time OnAmbientPropertyChange has returned, that one is
    // gone too.
    control->onAmbientChanged = [&] {
        container.Close();
        control.Reset();
        oleControl.Reset();
        liveInside = TestControl::live;
    };
    EXPECT_EQ(raw->OnAmbientPropertyChange(DISPID_UNKNOWN), S_OK);
    EXPECT_EQ(liveInside, 1);
    EXPECT_EQ(TestControl::live, 0);
}

TEST_F(ActiveXControlTest, MessagesReachTheDerivedClassFirstAndFocusActivatesTheControl) {
    Embed();
    const HWND window = control->ControlWindow();
    // A message sent from inside a handler leaves the outer message's answer alone.
    control->onTestMessage = [&] { SendMessageW(window, kInnerMessage, 0, 0); };
    EXPECT_EQ(SendMessageW(window, kTestMessage, 0, 0), kTestAnswer);

    // The base activates the user interface on a click and when the focus comes in from outside.
    EXPECT_FALSE(control->IsUIActive());
    // The message is sent by hand with its usual contents: the parent window, then the hit area in
    // the low word and the mouse message in the high word.
    SendMessageW(window, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(container.Host()),
                 MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_TRUE(control->IsUIActive());
    EXPECT_EQ(As<IOleInPlaceObject>()->UIDeactivate(), S_OK);
    EXPECT_FALSE(control->IsUIActive());
    // Puts the focus outside the control first; otherwise the next call would be a move within it
    // and would prove nothing.
    SetFocus(container.Host());
    SetFocus(window);
    EXPECT_TRUE(control->IsUIActive());
    EXPECT_TRUE(IsChild(window, GetFocus()));  // the dialog manager passed the focus to a child
}

TEST_F(ActiveXControlTest, KeyboardMovesThroughTheDialogAndMnemonicsReachTheirControls) {
    Embed();
    const HWND window = control->ControlWindow();
    const RECT place = HostClient();
    ASSERT_EQ(As<IOleObject>()->DoVerb(OLEIVERB_UIACTIVATE, nullptr, nullptr, 0, container.Host(), &place),
              S_OK);
    const HWND apply = GetDlgItem(window, IDC_ACTIVEX_APPLY);
    const HWND reset = GetDlgItem(window, IDC_ACTIVEX_RESET);
    const HWND name = GetDlgItem(window, IDC_ACTIVEX_NAME);
    const com::Ptr<IOleInPlaceActiveObject> active = As<IOleInPlaceActiveObject>();

    SetFocus(apply);
    // The message is handed over directly and never passes through a queue, as a container would
    // do before dispatching it.
    MSG key{apply, WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_EQ(active->TranslateAccelerator(&key), S_OK);
    EXPECT_EQ(GetFocus(), reset);
    // Past the last control the container does not take the focus, so it goes round to the first.
    SetFocus(name);
    key.hwnd = name;
    EXPECT_EQ(active->TranslateAccelerator(&key), S_OK);
    EXPECT_EQ(GetFocus(), apply);

    // What the dialog does not navigate by goes back to the container.
    const struct {
        HWND window;
        UINT message;
        WPARAM key;
    } passed[] = {{apply, WM_KEYDOWN, 'X'},   {name, WM_KEYDOWN, VK_LEFT},
                  {apply, WM_KEYUP, VK_TAB},  {container.Host(), WM_KEYDOWN, VK_TAB},
                  {apply, WM_LBUTTONDOWN, 0}, {apply, WM_SYSCHAR, 'z'}};
    for (const auto& p : passed) {
        MSG message{p.window, p.message, p.key, 0, 0, {}};
        EXPECT_EQ(active->TranslateAccelerator(&message), S_FALSE)
            << "message " << p.message << " key " << p.key;
    }
    // Still where the wrap left it, so none of the messages passed back moved the focus.
    EXPECT_EQ(GetFocus(), apply);
    EXPECT_EQ(active->TranslateAccelerator(nullptr), E_INVALIDARG);

    // The container learns the mnemonics and hands them back.
    CONTROLINFO info{};
    // The caller states the size of the structure before the call.
    info.cb = sizeof info;
    ASSERT_EQ(As<IOleControl>()->GetControlInfo(&info), S_OK);
    ASSERT_EQ(info.cAccel, 3);
    ACCEL entries[3]{};
    ASSERT_EQ(CopyAcceleratorTableW(info.hAccel, entries, 3), 3);
    std::vector<WORD> keys;
    for (const ACCEL& entry : entries) {
        // The entries name virtual keys pressed with Alt, so the letters are compared as capitals.
        EXPECT_EQ(entry.fVirt, FALT | FVIRTKEY);
        keys.push_back(entry.key);
    }
    // The order within the table is not part of what is checked, only the set of letters.
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<WORD>{'A', 'N', 'R'}));

    MSG mnemonic{window, WM_SYSKEYDOWN, 'A', 0, 0, {}};
    EXPECT_EQ(As<IOleControl>()->OnMnemonic(&mnemonic), S_OK);
    EXPECT_EQ(control->clicked, (std::vector<WORD>{IDC_ACTIVEX_APPLY}));
    mnemonic.wParam = 'N';  // a label passes the focus to the field after it
    EXPECT_EQ(As<IOleControl>()->OnMnemonic(&mnemonic), S_OK);
    EXPECT_EQ(GetFocus(), name);
    mnemonic.wParam = 'Z';
    EXPECT_EQ(As<IOleControl>()->OnMnemonic(&mnemonic), S_FALSE);
    // Alt and a letter inside the control reach the mnemonic's button as well.
    MSG inside{name, WM_SYSCHAR, 'r', 0, 0, {}};
    EXPECT_EQ(active->TranslateAccelerator(&inside), S_OK);
    EXPECT_EQ(control->clicked, (std::vector<WORD>{IDC_ACTIVEX_APPLY, IDC_ACTIVEX_RESET}));
}

TEST_F(ActiveXControlTest, QuickActivationTakesTheSiteAndAnswersTheStatus) {
    // The fixture's control is embedded only so that the container has a site, which the second
    // control then takes over.
    Embed();
    const com::Ptr<TestControl> quick = com::Make<TestControl>();
    const com::Ptr<IQuickActivate> activate =
        com::Query<IQuickActivate>(static_cast<IOleObject*>(quick.Get()));
    const com::Ptr<IOleClientSite> site = container.Site();
    ASSERT_NE(site, nullptr);
    const com::Ptr<RecordingSink> sink = com::Make<RecordingSink>();
    QACONTAINER given{};
    given.cbSize = sizeof given;
    given.pClientSite = site.Get();
    // No flag for user mode is set, and UserMode has to follow this when the site is taken.
    given.dwAmbientFlags = 0;  // design mode
    QACONTROL answer{};
    answer.cbSize = sizeof answer;
    ASSERT_EQ(activate->QuickActivate(&given, &answer), S_OK);
    EXPECT_EQ(answer.dwMiscStatus, kMiscStatus);
    EXPECT_EQ(answer.dwViewStatus,
              static_cast<DWORD>(VIEWSTATUS_OPAQUE | VIEWSTATUS_SOLIDBKGND | VIEWSTATUS_DVASPECTOPAQUE));
    // No event sink was given, so there is no connection to name.
    EXPECT_EQ(answer.dwEventCookie, 0u);
    EXPECT_FALSE(quick->UserMode());
    com::Ptr<IOleClientSite> taken;
    quick->GetClientSite(taken.GetAddressOf());
    EXPECT_EQ(taken, site);

    // The view's advise sink hears of a new extent.
    ASSERT_EQ(quick->SetAdvise(DVASPECT_CONTENT, 0, sink.Get()), S_OK);
    SIZEL extent{4000, 2000};
    EXPECT_EQ(activate->SetContentExtent(&extent), S_OK);
    // Exactly one notice for one change; the sink was set before it through SetAdvise.
    EXPECT_EQ(sink->viewChanges, 1);
    SIZEL read{};
    EXPECT_EQ(activate->GetContentExtent(&read), S_OK);
    EXPECT_EQ(read.cx, extent.cx);

    // A structure too short to hold the fields is refused before any of them is used.
    given.cbSize = sizeof(ULONG);
    EXPECT_EQ(activate->QuickActivate(&given, &answer), E_INVALIDARG);
    // Gives back the sink and the site while the container still exists, so the control holds
    // neither when it goes.
    quick->SetAdvise(DVASPECT_CONTENT, 0, nullptr);
    quick->SetClientSite(nullptr);
}

}  // namespace
