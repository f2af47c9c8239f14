#pragma once

// Publishes the stock and item report screens by name for the menus and the dashboard.
void registerStockReportScreens();
