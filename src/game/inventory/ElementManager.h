#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "game/External/SingletonComponent.h"
#include "game/net/api/ElementAddAPI.h"
#include "game/net/api/ElementAddListAPI.h"
#include "game/net/api/ElementGetAPI.h"
#include "game/net/api/ElementGetListAPI.h"
#include "game/tables/ElementTable.h"
#include "wire/DbElement.h"

namespace game {

// The client's copy of the player's element totals as the server last reported them. Changes
// go to the server as amounts; the copy follows the answers. Range checks keep a change from
// being sent when it would take a counter out of its allowed range.
class ElementManager : public External::SingletonComponent<ElementManager> {
public:
    using EElementType = ElementTableData::EElementType;
    using FailedCallback = std::function<void(int result, const std::string& message)>;
    template <typename Response>
    using SuccessCallback = std::function<void(const Response&)>;
    using CheckCallback = std::function<void(bool)>;

    struct ElementData {
        std::string Key;  // the table row's name; empty without a row
        int Id = 0;
        int Count = 0;
        EElementType Type = EElementType::None;
    };
    // A change by element name instead of id.
    struct RequestAddElementData {
        std::string Key;
        int Value = 0;
    };

    // Each request routine ends when the endpoint's request ends; an empty onFailed becomes the
    // common network failure handler.
    engine::Routine RequestApi_ElementGetList(
        SuccessCallback<ElementGetListAPI::Response> onSuccess, FailedCallback onFailed);
    engine::Routine RefreshElementList(SuccessCallback<ElementGetListAPI::Response> onSuccess,
                                       FailedCallback onFailed);
    engine::Routine RequestApi_ElementGet(int id,
                                          SuccessCallback<ElementGetAPI::Response> onSuccess,
                                          FailedCallback onFailed);
    engine::Routine RequestApi_ElementAdd(int id, int count,
                                          SuccessCallback<ElementAddAPI::Response> onSuccess,
                                          FailedCallback onFailed);
    engine::Routine RequestApi_ElementAddList(
        ElementAddListAPI::RequestData param,
        SuccessCallback<ElementAddListAPI::Response> onSuccess, FailedCallback onFailed);

    // The awaited forms: one call each (retried inside it), the copy updated from an answer
    // before the result is handed back.
    engine::Co<ElementGetListAPI::Result> CoRefreshElementList();
    engine::Co<ElementAddListAPI::Result> CoAddElementList(std::vector<wire::DbElement> elements);

    engine::Routine AddElement(int id, int count,
                               SuccessCallback<ElementAddAPI::Response> onSuccess,
                               FailedCallback onFailed);
    // By name: the copy's entry, else the element table's row; with neither, logs and sends
    // nothing (and calls nothing back).
    engine::Routine AddElement(std::string key, int count,
                               SuccessCallback<ElementAddAPI::Response> onSuccess,
                               FailedCallback onFailed);
    engine::Routine AddElementList(std::vector<wire::DbElement> elements,
                                   SuccessCallback<ElementAddListAPI::Response> onSuccess,
                                   FailedCallback onFailed);
    // Names the copy lacks are left out.
    engine::Routine AddElementList(std::vector<RequestAddElementData> dataList,
                                   SuccessCallback<ElementAddListAPI::Response> onSuccess,
                                   FailedCallback onFailed);

    // 0 when the element is not in the copy.
    int GetElementCount(int id) const;
    int GetElementCount(const std::string& key) const;
    const std::vector<ElementData>& GetElementList() const { return m_elementList; }

    bool Check_Local(int id, int value) const;
    bool Check_Local(const wire::DbElement& element) const;
    bool Check_Local(const std::string& key, int value) const;
    bool Check_Local(const RequestAddElementData& element) const;
    bool Check_Local(const std::vector<wire::DbElement>& elements) const;
    bool Check_Local(const std::vector<RequestAddElementData>& elements) const;

    engine::Routine Check_Sarver(int id, int count, CheckCallback callback);
    engine::Routine Check_Sarver(wire::DbElement element, CheckCallback callback);
    engine::Routine Check_Sarver(std::string key, int count, CheckCallback callback);
    engine::Routine Check_Sarver(RequestAddElementData element, CheckCallback callback);
    engine::Routine Check_Sarver(std::vector<wire::DbElement> elements, CheckCallback callback);
    engine::Routine Check_Sarver(std::vector<RequestAddElementData> elements,
                                 CheckCallback callback);

    // The answer handlers, applied to the copy before the caller's callback.
    void onElementGetListSuccess(const std::vector<wire::DbElement>& elements);
    void onElementSingleSuccess(const wire::DbElement& element);

private:
    // Null, with "Not regist data. ElementId：<id>" in the log, when the copy lacks it.
    const ElementData* getElementData(int elementId) const;
    const ElementData* getElementData(const std::string& elementKey) const;
    ElementData& registElementData(int elementId);
    // Is the current total plus value allowed?
    static bool checkValue(const ElementData* entry, int value);
    static FailedCallback OrCommon(FailedCallback onFailed);

    std::vector<ElementData> m_elementList;
};

}  // namespace game
