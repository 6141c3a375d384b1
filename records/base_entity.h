// Common base of the records the server sends, so lists of any of them can be handed around as one type.
#pragma once

namespace Base::Network {

/// Polymorphic so that a holder of `std::shared_ptr<BaseEntity>` can recover the record with
/// `std::dynamic_pointer_cast`. Records are shared, not copied, but copying stays allowed.
struct BaseEntity {
    BaseEntity() = default;
    BaseEntity(const BaseEntity&) = default;
    BaseEntity(BaseEntity&&) = default;
    BaseEntity& operator=(const BaseEntity&) = default;
    BaseEntity& operator=(BaseEntity&&) = default;
    virtual ~BaseEntity() = default;
};

} // namespace Base::Network
