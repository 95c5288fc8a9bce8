#pragma once

#include "server/api/Call.h"

namespace server {

// The shop catalogue and purchases: "/product", "/product_set" and their single forms.
class ProductApi {
public:
    static Reply GetProducts(Call& call);
    static Reply GetProduct(Call& call);
    static Reply GetProductSets(Call& call);
    static Reply GetProductSet(Call& call);
    static Reply BuyProductSet(Call& call);
};

}  // namespace server
