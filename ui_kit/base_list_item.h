// BaseListItem: one row of a list window; it is given one record and shows it. Rows are pooled, never destroyed.
#pragma once
#include <memory>

#include "base/base_behaviour.h"
#include "records/base_entity.h"

namespace UI {

class BaseListItem : public Base::BaseBehaviour {
public:
    virtual void Show() { GetSceneObject().SetActive(true); }
    virtual void Hide() { GetSceneObject().SetActive(false); }
    virtual void Init(std::shared_ptr<Base::Network::BaseEntity> entity) { (void)entity; }

    /// A copy of this row under the same parent, after the rows already there, with this row's layout.
    template <class T> T* CopyToCurrentPlace() {
        return InstantiateSceneObject<T>(&GetSceneObject(), GetSceneObject().Parent(), true);
    }
};

} // namespace UI
