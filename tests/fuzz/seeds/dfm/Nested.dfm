object Form1: TTestForm
  Left = 192
  Top = 107
  Width = 400
  Height = 300
  Caption = 'Test '#321'ukasz'
  Color = clBtnFace
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = [fsBold]
  Menu = MainMenu1
  OldCreateOrder = False
  OnCloseQuery = FormCloseQuery
  PixelsPerInch = 96
  TextHeight = 13
  object Panel1: TPanel
    Left = 0
    Top = 0
    Width = 400
    Height = 41
    Align = alTop
    BevelOuter = bvLowered
    Caption = 'Panel1'
    TabOrder = 1
    object Button1: TButton
      Left = 8
      Top = 8
      Width = 75
      Height = 25
      Caption = '&OK'
      Default = True
      ModalResult = 1
      PopupMenu = PopupMenu1
      TabOrder = 0
      OnClick = Button1Click
    end
  end
  object Panel2: TPanel
    Left = 0
    Top = 41
    Width = 400
    Height = 200
    Align = alClient
    BevelOuter = bvNone
    TabOrder = 0
    object Panel3: TPanel
      Left = 300
      Top = 0
      Width = 100
      Height = 200
      Align = alRight
      TabOrder = 0
    end
    object Memo1: TMemo
      Left = 0
      Top = 0
      Width = 300
      Height = 200
      Align = alClient
      Lines.Strings = (
        'Pierwsza linia'
        'druga '#380'ó³'
        '')
      ScrollBars = ssVertical
      TabOrder = 1
    end
  end
  object StatusBar1: TStatusBar
    Left = 0
    Top = 241
    Width = 400
    Height = 19
    Panels = <
      item
        Text = 'brak'
        Width = 80
      end
      item
        Width = 50
      end>
    SimplePanel = False
  end
  object MainMenu1: TMainMenu
    Left = 8
    Top = 48
    object Plik1: TMenuItem
      Caption = '&Plik'
      object Otworz1: TMenuItem
        Caption = '&Otw'#243'rz...'
        ShortCut = 16463
        OnClick = Otworz1Click
      end
      object N1: TMenuItem
        Caption = '-'
      end
      object Koniec1: TMenuItem
        Caption = '&Koniec'
        Tag = 997
        OnClick = Button1Click
      end
    end
  end
  object PopupMenu1: TPopupMenu
    Left = 40
    Top = 48
  end
end
