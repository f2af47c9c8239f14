#include "registermasters.h"
#include "frmbuyernamecorrection.h"
#include "frmcompany.h"
#include "frmcompany_1.h"
#include "frmemp.h"
#include "frmhead.h"
#include "frmitem.h"
#include "frmmass.h"
#include "frmitemnew.h"
#include "frmparty.h"
#include "frmptycor.h"
#include "frmsalt.h"
#include "frmsearch1.h"
#include "frmsearch2.h"
#include "masdoctor.h"
#include "platform/ui/screens.h"

void registerMastersScreens()
{
    Screens::addForm<frmitemNew>("frmitemNew");
    Screens::addForm<FrmParty>("FrmParty");
    Screens::addForm<frmemp>("frmemp");
    Screens::addForm<FrmCompany>("FrmCompany");
    Screens::addForm<FrmSalt>("FrmSalt");
    Screens::addForm<FrmCompany_1>("FrmCompany_1");
    Screens::addForm<FrmHead>("FrmHead");
    Screens::addForm<MasDoctor>("MasDoctor");
    Screens::addForm<frmptycor>("frmptycor");
    Screens::addForm<FrmBuyerNameCorrection>("FrmBuyerNameCorrection");
    Screens::addForm<frmitem>("frmitem");
    Screens::addForm<frmsearch1>("frmsearch1");
    Screens::addForm<frmmass>("frmmass");
    Screens::addForm<frmsearch2>("frmsearch2");
}
