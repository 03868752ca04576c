// The cool toolbar's stored layout fed damaged values: the buttons' settings
// and the hosted windows' positions that our own writer stores, then a bounded
// number of mutations of them from a fixed seed, each written to a private
// registry key and loaded by a real, hidden toolbar. The load must end without
// a crash or an escaping exception, leave no more buttons than the value could
// describe, and leave the bar as created when the value is damaged.
// A program of its own: the toolbar needs an application with a registry key,
// which the other readers of the mutation test must not see.
#include "framework/core/Exception.h"
#include "tests/fuzz/mutation/Mutator.h"
#include "toolkit/toolbars/OXCoolToolBar.h"
#include "toolkit/toolbars/OXCustomTBButton.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The seed of every run, shared with the other readers' mutation test.
constexpr std::uint32_t kMutationSeed = 20261212;
constexpr std::size_t kLongestValue = 4 * 1024;
constexpr int kMutationsPerValue = 600;
// The smallest stored position: index and id.
constexpr std::size_t kPositionRecord = 8;
constexpr char kSubKey[] = "Toolbars";
constexpr char kValueName[] = "Fuzz";
constexpr UINT kFirstCommand = 42001;
constexpr UINT kEditID = 45101;
constexpr UINT kBarID = AFX_IDW_CONTROLBAR_FIRST + 41;
const UINT kCommands[] = {kFirstCommand, kFirstCommand + 1, kFirstCommand + 2, kFirstCommand + 3};

CWinApp& App()
{
    static CWinApp app("Quivane Toolbar Mutation");
    return app;
}

Bytes ReadAll(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a bar shows of its buttons: id, style, image and text of each.
struct ButtonView
{
    UINT nID = 0;
    UINT nStyle = 0;
    int nImage = 0;
    CString strText;
    bool operator==(const ButtonView&) const = default;
};

std::vector<ButtonView> Buttons(COXCoolToolBar& bar)
{
    std::vector<ButtonView> buttons(static_cast<std::size_t>(bar.GetCount()));
    for (int i = 0; i < bar.GetCount(); ++i) {
        ButtonView& view = buttons[static_cast<std::size_t>(i)];
        bar.GetButtonInfo(i, view.nID, view.nStyle, view.nImage);
        view.strText = bar.GetButtonText(i);
    }
    return buttons;
}

// One stored value under test: its name and the seeds of its bytes.
struct StoredValue
{
    const char* Suffix;
    // The folder under tests/data/fuzz of its regression files.
    const char* Folder;
};

void PrintTo(const StoredValue& value, std::ostream* out)
{
    *out << value.Suffix;
}

// What a load must do to the bar beyond staying sound.
enum class Outcome
{
    Any,
    AsCreated,
    Changed
};

class ToolbarLayoutMutationTest : public ::testing::TestWithParam<StoredValue>
{
protected:
    void SetUp() override
    {
        m_strKey.Format("Quivane Toolbar Mutation %lu", ::GetCurrentProcessId());
        App().SetRegistryKey(m_strKey);
        m_pFrame = new CFrameWnd; // deletes itself with its window
        ASSERT_TRUE(m_pFrame->Create(nullptr, "Toolbar layouts", WS_OVERLAPPEDWINDOW,
                                     CRect(0, 0, 600, 300)));
        m_pFrame->EnableDocking(CBRS_ALIGN_ANY);
        m_pEdit = std::make_unique<COXCustomTBEdit>();
        OXCUSTOMBUTTONDESCRIPTOR descriptor;
        descriptor.pObject = m_pEdit.get();
        descriptor.nID = kEditID;
        descriptor.nWidth = 80;
        descriptor.nHeight = 16;
        descriptor.dwOrientation = OXCBO_HORIZONTAL | OXCBO_VERTICAL;
        m_nTemplate = OXRegisterCustomButtonTemplate(descriptor);
        ASSERT_NE(m_nTemplate, -1);
    }
    void TearDown() override
    {
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        OXResetCustomButtonTemplates();
        m_pEdit.reset();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, CString("Software\\") + m_strKey);
        App().SetRegistryKey(static_cast<LPCTSTR>(nullptr));
    }

    // A hidden customizable bar of four buttons, texts on the first two.
    std::unique_ptr<COXCoolToolBar> NewBar()
    {
        auto bar = std::make_unique<COXCoolToolBar>();
        EXPECT_TRUE(bar->CreateEx(m_pFrame, TBSTYLE_FLAT, WS_CHILD | CBRS_ALIGN_TOP,
                                  CRect(0, 0, 0, 0), kBarID));
        std::vector<TBBUTTON> buttons;
        for (int i = 0; i < static_cast<int>(std::size(kCommands)); ++i)
            buttons.push_back({i, static_cast<int>(kCommands[i]), TBSTATE_ENABLED, 0, {}, 0, -1});
        bar->SendMessage(TB_ADDBUTTONSA, buttons.size(), reinterpret_cast<LPARAM>(buttons.data()));
        bar->SetButtonText(0, "Alpha");
        bar->SetButtonText(1, "Beta");
        bar->SetCustomizeCommands(kCommands, static_cast<int>(std::size(kCommands)));
        bar->SetCustomizeMode(TRUE, m_pFrame);
        return bar;
    }

    // The value as our writer stores it for a bar whose first button was
    // renamed, whose second shows no text, whose last has another image and
    // which hosts an edit field.
    Bytes WriterSeed(const CString& strValue)
    {
        auto bar = NewBar();
        bar->SetButtonText(0, "Gamma");
        bar->SetButtonInfo(3, kCommands[3], TBBS_BUTTON, 7);
        bar->SetCustomizeSelection(1);
        bar->SendMessage(WM_COMMAND, ID_OXCUSTTB_IMAGEONLY, 0);
        EXPECT_TRUE(bar->InsertCustomButton(2, m_nTemplate));
        EXPECT_TRUE(bar->SaveBarState(kSubKey, kValueName, FALSE));
        BYTE* pRaw = nullptr;
        UINT nBytes = 0;
        EXPECT_TRUE(App().GetProfileBinary(kSubKey, strValue, &pRaw, &nBytes));
        std::unique_ptr<BYTE[]> data(pRaw);
        bar->DestroyWindow();
        ClearKey();
        return {data.get(), data.get() + nBytes};
    }

    void ClearKey()
    {
        HKEY hApp = App().GetAppRegistryKey();
        ASSERT_NE(hApp, nullptr);
        ::RegDeleteTreeA(hApp, kSubKey);
        ::RegCloseKey(hApp);
    }

    // Stores the value alone (with the size given) and loads it into a fresh
    // bar; empty when the load held.
    std::string Load(const CString& strValue, const Bytes& input, UINT nSize, Outcome outcome)
    {
        ClearKey();
        App().WriteProfileBinary(kSubKey, strValue, const_cast<BYTE*>(input.data()),
                                 static_cast<UINT>(input.size()));
        App().WriteProfileInt(kSubKey, strValue + "_Size", static_cast<int>(nSize));
        auto bar = NewBar();
        const std::vector<ButtonView> created = Buttons(*bar);
        std::string fault;
        try {
            bar->LoadBarState(kSubKey, kValueName, FALSE);
        } catch (CException* e) {
            e->Delete();
            fault = "a framework exception left the load";
        } catch (...) {
            fault = "an exception left the load";
        }
        const std::vector<ButtonView> loaded = Buttons(*bar);
        if (fault.empty() && (loaded.size() < created.size() ||
                              loaded.size() > created.size() + input.size() / kPositionRecord))
            fault = "the bar holds " + std::to_string(loaded.size()) + " buttons";
        if (fault.empty() && outcome == Outcome::AsCreated && loaded != created)
            fault = "a damaged value changed the bar";
        if (fault.empty() && outcome == Outcome::Changed && loaded == created)
            fault = "our own writer's value changed nothing";
        bar->DestroyWindow();
        return fault;
    }

    CString m_strKey;
    CFrameWnd* m_pFrame = nullptr;
    std::unique_ptr<COXCustomTBEdit> m_pEdit;
    int m_nTemplate = -1;
};

TEST_P(ToolbarLayoutMutationTest, LoadEndsSoundOnEverySeedAndMutation)
{
    CString strValue;
    strValue.Format("%s_%s", kValueName, GetParam().Suffix);
    std::vector<Bytes> seeds = {WriterSeed(strValue)};
    ASSERT_GT(seeds.front().size(), 4u);
    const auto folder = std::filesystem::path(QUIVANE_TEST_DATA) / "fuzz" / GetParam().Folder;
    for (const auto& file : FilesIn(folder))
        seeds.push_back(ReadAll(file));
    const auto expect = [&](const std::string& label, const Bytes& input, UINT nSize,
                            Outcome outcome) {
        const std::string fault = Load(strValue, input, nSize, outcome);
        EXPECT_EQ(fault, "") << strValue << ", " << label << " (" << input.size()
                             << " bytes, size value " << nSize << ")";
    };
    for (std::size_t i = 0; i < seeds.size(); ++i)
        expect("seed " + std::to_string(i), seeds[i], static_cast<UINT>(seeds[i].size()),
               i == 0 ? Outcome::Changed : Outcome::Any);

    // A value cut anywhere, or whose size value disagrees with it, is damaged.
    const Bytes& whole = seeds.front();
    for (std::size_t cut = 0; cut < whole.size(); ++cut)
        expect("cut at " + std::to_string(cut), Bytes(whole.begin(), whole.begin() + cut),
               static_cast<UINT>(cut), Outcome::AsCreated);

    Mutator mutator(kMutationSeed);
    for (int i = 0; i < kMutationsPerValue && !HasFailure(); ++i) {
        const Bytes input = mutator.Next(seeds, kLongestValue);
        const auto length = static_cast<UINT>(input.size());
        const bool sizeAgrees = i % 4 != 3;
        expect("mutation " + std::to_string(i), input, sizeAgrees ? length : length + 1,
               sizeAgrees ? Outcome::Any : Outcome::AsCreated);
    }
}

const StoredValue kValues[] = {
    {"ButtonsSettings", "toolbarbuttons"},
    {"CustomButtonsPositions", "toolbarpositions"},
};

INSTANTIATE_TEST_SUITE_P(Values, ToolbarLayoutMutationTest, ::testing::ValuesIn(kValues),
                         [](const ::testing::TestParamInfo<StoredValue>& info) {
                             return std::string(info.param.Suffix);
                         });

} // namespace
